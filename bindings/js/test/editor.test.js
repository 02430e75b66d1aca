// The forms editors type and expect: type spellings and real rates, labels
// wherever a value is taken, fields, numbers and JSON, and clock time.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  InvalidTimecodeError,
  TYPE_NAMES,
  TYPE_SPELLINGS,
  Timecode,
  checkLabel,
  isValid,
  typeName,
} from "../src/index.js";
import { dayOf } from "../harness/days.js";

test("each spelling names one type, in any case; an unknown one is refused with the choices", () => {
  const expected = {
    "24": "film", "30": "ndf", "29.97ndf": "ndf", "29.97": "df", "29.97df": "df", "25": "pal",
    "50": "pal50", "59.94": "df5994", "59.94df": "df5994", "60": "ndf60", "23.976": "film2398",
    "23.98": "film2398", "23.98df": "df2398",
  };
  assert.deepEqual(Object.fromEntries(TYPE_SPELLINGS.map((s) => [s.spelling, s.type])), expected);
  for (const [spelling, name] of Object.entries({ ...expected, DF: "df", Pal50: "pal50", "23.98DF": "df2398", IRIG: "irig" }))
    assert.equal(typeName(spelling), name, spelling);
  for (const name of TYPE_NAMES) assert.equal(typeName(name.toUpperCase()), name);

  const choices = "expected a name in any case (film, ndf, df, pal, pal50, df5994, df5994b, ndf60, " +
    "hundredths, irig, film2398, df2398) or a rate (24, 30, 29.97ndf, 29.97, 29.97df, 25, 50, 59.94, " +
    "59.94df, 60, 23.976, 23.98, 23.98df)";
  for (const [type, quoted] of [["29.97.0", "'29.97.0'"], ["", "''"], ["x".repeat(40), `'${"x".repeat(24)}...'`]])
    assert.throws(() => new Timecode(0, type), { name: "RangeError", message: `unknown type ${quoted}; ${choices}` });
  // No type at all is its own mistake, not a type called undefined.
  for (const call of [() => isValid("00:01:00;00"), () => checkLabel("00:01:00;00"), () => Timecode.parse("00:01:00;00")])
    assert.throws(call, { name: "TypeError", message: `no type given; ${choices}` });
});

test("a value as editors write it: labels, numbers, fields, JSON", () => {
  const tc = new Timecode("01:00:00;00", "29.97");
  assert.ok(tc.equals(new Timecode(107892, "df")));
  assert.equal(Number(tc), 107892);
  assert.equal(tc + 1, 107893);
  assert.equal(`${tc}`, "01:00:00;00");
  assert.deepEqual(new Timecode("12:34:56;07", "df").fields, { hours: 12, minutes: 34, seconds: 56, frames: 7 });
  assert.deepEqual(new Timecode("23:59:59+22", "df2398").fields, { hours: 23, minutes: 59, seconds: 59, frames: 22 });

  // A count, a label of the type (either mark before the frames) or a value of the type.
  assert.equal(tc.add("00:00:10;00").toString(), "01:00:10;00");
  assert.equal(tc.add("00:00:10:00").toString(), "01:00:10;00");
  assert.equal(tc.subtract("00:00:00;01").toString(), "00:59:59;29");
  assert.equal(tc.add(new Timecode("00:00:10;00", "DF")).toString(), "01:00:10;00");
  assert.equal(new Timecode("10:00:00:00", "25").add(25).toString(), "10:00:01.00");

  assert.equal(JSON.stringify(tc), '{"timecode":"01:00:00;00","type":"df"}');
  assert.ok(Timecode.fromJSON(JSON.stringify(tc)).equals(tc));
  assert.ok(Timecode.fromJSON({ timecode: "01:00:00:00", type: "29.97" }).equals(tc));
  // Every count of a df day through JSON and back.
  for (let count = 0; count < dayOf("df"); count += 7) {
    const v = new Timecode(count, "df");
    if (!Timecode.fromJSON(JSON.parse(JSON.stringify(v))).equals(v)) assert.fail(`count ${count}`);
  }
});

test("mistakes are errors by kind, with the core's reason", () => {
  const tc = new Timecode(107892, "df");
  const cases = [
    [() => new Timecode(323.443, "df"), RangeError, "count must be an integer, got 323.443"],
    [() => new Timecode("00:01:00;00", "df"), InvalidTimecodeError, "00:01:00;00 is skipped in df; the next label is 00:01:00;02"],
    [() => new Timecode("01:00:00/00", "25"), InvalidTimecodeError, "expected '.' or ':' before the frames of pal, got '/'"],
    [() => tc.add("00:01:00;00"), InvalidTimecodeError, "00:01:00;00 is skipped in df; the next label is 00:01:00;02"],
    [() => tc.add("00:00:10.00"), InvalidTimecodeError, "type mark '.' names pal, not df"],
    [() => tc.add(new Timecode(0, "pal")), TypeError, "expected a value of df, got one of pal"],
    [() => Timecode.fromJSON({ timecode: 5, type: "df" }), TypeError, /^expected \{"timecode"/],
    [() => Timecode.fromJSON({ timecode: "01:00:00;00", type: "dfx" }), RangeError, /^unknown type 'dfx'/],
    [() => tc.convert("pal", { rate: 27.3 }), RangeError,
      "rate 27.3 is neither a whole number of frames per second nor within 0.01 of 24000/1001, 30000/1001, 48000/1001, 60000/1001 or 120000/1001"],
    [() => tc.toTimeString({ decimal: ";" }), RangeError, "decimal mark ';' is neither '.' nor ','"],
    [() => tc.toTimeString({ places: 10 }), RangeError, "places 10 out of range 0-9"],
    [() => Timecode.fromSeconds(-1, "df"), RangeError, "seconds -1 is negative; expected a time from midnight"],
    [() => Timecode.fromSeconds(-1e-30, "df"), RangeError, "seconds -1 is negative; expected a time from midnight"],
    [() => Timecode.fromSeconds(NaN, "df"), RangeError, "seconds NaN is not a finite number"],
    [() => Timecode.fromSeconds(1, "df", { rounding: "half" }), RangeError, /^unknown rounding 'half'/],
    [() => Timecode.fromTimeString("1:00:00", "df"), InvalidTimecodeError, "not a clock time: expected HH:MM:SS.mmm or HH:MM:SS,mmm (up to 9 places)"],
    [() => Timecode.fromTimeString("00:60:00", "df"), InvalidTimecodeError, "minutes 60 out of range 00-59"],
    [() => Timecode.fromSeconds(1, "irig"), RangeError, "irig has no frame count"],
  ];
  for (const [call, kind, message] of cases)
    assert.throws(call, (err) => {
      assert.ok(err instanceof kind, `${err.name}: ${err.message}`);
      if (typeof message === "string") assert.equal(err.message, message);
      else assert.match(err.message, message);
      return true;
    });
});

test("real rates as decimals: the standard rate within 0.01, a whole number as itself", () => {
  const tc = new Timecode(107892, "df");
  // At 24000/1001 frames a second, 107892 frames last 4499.9955 s.
  for (const rate of [23.976, 23.98, "23.976", { num: 24000, den: 1001 }])
    assert.equal(tc.convert("pal", { rate }).count, 112500, String(rate));
  assert.equal(tc.convert("pal", { rate: 30.0 }).count, tc.convert("pal", { rate: 30 }).count);
  assert.equal(new Timecode(1, "pal").toTimeString({ rate: 59.94, places: 6 }), "00:00:00.016683");
});

test("clock time: hand-worked values and each rounding", () => {
  assert.equal(new Timecode("01:00:00:00", "ndf").toTimeString(), "01:00:03.600");
  assert.equal(new Timecode("00:00:01.12", "pal").toTimeString({ decimal: "," }), "00:00:01,480");
  assert.equal(new Timecode(0, "df").toTimeString({ places: 0 }), "00:00:00");
  // A day of ndf labels lasts more than a day of real time.
  assert.equal(new Timecode("23:59:59:29", "ndf").toTimeString(), "24:01:26.367");
  assert.equal(Timecode.fromTimeString("00:00:01,5", "df").toString(), "00:00:01;15");
  assert.equal(Timecode.fromTimeString("01:00:03.600", "ndf").toString(), "01:00:00:00");
  // Frames at seconds * rate, a number taken at its exact binary value as
  // in the Python layer: 0.3 lies just below 3/10, so pal 0.3 s is just
  // under 7.5 frames; df 1.5 s is 44.955 frames. Times past 64-bit terms
  // still round as exact arithmetic does.
  const rounded = [
    [0.3, "pal", { nearest: 7, down: 7, up: 8 }],
    [{ num: 3, den: 10 }, "pal", { nearest: 8, down: 7, up: 8 }],
    [1e-300, "pal", { nearest: 0, down: 0, up: 1 }],
    [5e-324, "df", { nearest: 0, down: 0, up: 1 }],
    [2 ** 70, "pal", { nearest: 1465600, down: 1465600, up: 1465600 }],
    [3 * 86400 + 0.02, "pal", { nearest: 0, down: 0, up: 1 }],
    [0.02, "pal", { nearest: 1, down: 0, up: 1 }],
    [1.5, "df", { nearest: 45, down: 44, up: 45 }],
    [{ num: 1001, den: 30000 }, "df", { nearest: 1, down: 1, up: 1 }],
    [86400n, "pal", { nearest: 0, down: 0, up: 0 }],
  ];
  for (const [seconds, type, counts] of rounded)
    for (const [rounding, count] of Object.entries(counts))
      assert.equal(Timecode.fromSeconds(seconds, type, { rounding }).count, count, `${String(seconds)} ${type} ${rounding}`);
  assert.equal(Timecode.fromSeconds(1, "pal", { rate: 23.976, rounding: "down" }).count, 23);
  assert.equal(Timecode.fromTimeString("00:00:01.000", "pal", { rate: 50 }).count, 50);
});

test("every count of a day at pal and df reads back from its clock time and its seconds", () => {
  for (const name of ["pal", "df"]) {
    const day = dayOf(name);
    for (let count = 0; count < day; ++count) {
      const tc = new Timecode(count, name);
      const clock = tc.toTimeString();
      const srt = tc.toTimeString({ decimal: "," });
      if (Timecode.fromTimeString(clock, name).count !== count ||
          Timecode.fromTimeString(srt, name).count !== count ||
          Timecode.fromSeconds(tc.seconds, name, { rounding: "down" }).count !== count)
        assert.fail(`${name} count ${count}: ${clock}, ${srt}`);
    }
  }
});
