// Timecode values: strict validation and its reasons, arithmetic in the
// day, rate conversion and the binary forms.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  InvalidTimecodeError,
  TC_FULL,
  TC_SEPARATORS,
  TC_TYPE_DF,
  Timecode,
  checkLabel,
  isValid,
  rate,
  tc2Frame,
  tc2String,
} from "../src/index.js";
import { dayOf } from "../harness/days.js";


const LABELS = { film: 24, ndf: 30, df: 30, pal: 25, pal50: 50, df5994: 60, df5994b: 60,
  ndf60: 60, hundredths: 100, film2398: 24, df2398: 24 };
const pad = (n) => String(n).padStart(2, "0");

// Every label of the grid HH:MM:SS?FF, in order, is valid exactly when the
// writer writes it for some count of the day and the reader reads it back
// as that count; a valid label parses to that count. This covers every
// count of the day written and read back, the skipped labels of the drop
// types and the labels of df5994b that read as another count.
test("over the whole label grid, strict reading accepts exactly the labels written and read back", () => {
  // The types whose rules differ: the drop types, a separator that is a
  // type mark, the widest frames field. The other types differ from pal
  // only in their table facts.
  for (const name of ["df", "df5994", "df5994b", "df2398", "pal", "hundredths"]) {
    const t = new Timecode(0, name);
    const code = t.type;
    const full = code | TC_FULL | TC_SEPARATORS;
    const sep = t.format()[8];
    const max = dayOf(name) - 1;
    let count = 0;
    let written = tc2String(0, full);
    let valid = 0;
    let seen = 0;
    for (let h = 0; h < 24; ++h)
      for (let m = 0; m < 60; ++m) {
        const hm = `${pad(h)}:${pad(m)}:`;
        for (let s = 0; s < 60; ++s) {
          const hms = hm + pad(s) + sep;
          for (let f = 0; f < LABELS[name]; ++f) {
            const label = hms + pad(f);
            const isWritten = label === written;
            if (isWritten) ++seen;
            const expected = isWritten && tc2Frame(label, code) === count;
            const reason = checkLabel(label, name);
            if ((reason === null) !== expected)
              assert.fail(`${name} ${label}: ${reason ?? "valid"}, written for count ${count}: ${isWritten}`);
            if (expected) {
              ++valid;
              if (Timecode.parse(label, code).count !== count) assert.fail(`${name} ${label}`);
            }
            if (isWritten && count < max) written = tc2String(++count, full);
          }
        }
      }
    assert.equal(seen, max + 1, `${name}: the grid holds every count of its day`);
    if (name !== "df5994b") assert.equal(valid, seen, name);
  }
});

test("the other forms of a label read back on every count of the day", () => {
  const forms = [{ suffix: true }, { colons: true }, { digits: true }];
  // The short and the editors' forms on the drop-frame day, and the
  // editors' form where it differs from the type's own mark.
  const more = { df: [...forms, { short: true }, { editor: true }], df2398: forms, pal: [{ editor: true }] };
  for (const [name, written] of Object.entries(more)) {
    const day = dayOf(name);
    for (let count = 0; count < day; ++count) {
      const t = new Timecode(count, name);
      for (const opts of written) {
        const text = t.format(opts);
        const back = Timecode.parse(text, name, opts);
        if (back.count !== count) assert.fail(`${name} ${text}`);
      }
    }
  }
});

test("reasons, in the order of the checks", () => {
  const cases = [
    ["01:00:00;00", "irig", {}, "irig has no frame count"],
    ["1:00:00;00", "df", {}, "not a full label: expected HH:MM:SS;FF"],
    ["0100000", "df", { digits: true }, "not a full label: expected HH:MM:SS;FF or HHMMSSFF"],
    ["01:00:00;00  ", "df", {}, "expected the type letter 'D' of df, got ' '"],
    ["01:00:00;00 ", "df", {}, "not a full label: expected HH:MM:SS;FF"],
    ["01;00:00;00", "df", {}, "expected ':' after the hours, got ';'"],
    ["01:00x00;00", "df", {}, "expected ':' after the minutes, got 'x'"],
    ["01:00:00.00", "df", {}, "type mark '.' names pal, not df"],
    ["01:00:00;00", "film", {}, "type mark ';' names df, not film"],
    ["01:00:00:00", "df", {}, null],
    ["00:01:00:00", "df", {}, "00:01:00:00 is skipped in df; the next label is 00:01:00:02"],
    ["01:00:00/00", "df", {}, "expected ';' or ':' before the frames of df, got '/'"],
    ["10:00:00:00", "pal", {}, null],
    ["01:00:00;00 D", "df5994b", {}, "df5994b has no type letter to follow the label"],
    ["01:00:00;00 P", "df", {}, "type letter 'P' names pal, not df"],
    ["01:00:00;00 I", "df", {}, "type letter 'I' names irig, not df"],
    ["01:00:00;00 x", "df", {}, "expected the type letter 'D' of df, got 'x'"],
    ["24:00:00;00", "df", {}, "hours 24 out of range 00-23 for df"],
    ["23:60:00;00", "df", {}, "minutes 60 out of range 00-59 for df"],
    ["23:00:60;00", "df", {}, "seconds 60 out of range 00-59 for df"],
    ["23:59:59;30", "df", {}, "frames 30 out of range 00-29 for df"],
    ["00:00:00^99", "hundredths", {}, null],
    ["00:00:00.25", "pal", {}, "frames 25 out of range 00-24 for pal"],
    ["00:01:00;00", "df", {}, "00:01:00;00 is skipped in df; the next label is 00:01:00;02"],
    ["00:01:00;01 D", "df", {}, "00:01:00;01 D is skipped in df; the next label is 00:01:00;02 D"],
    ["00:01:00:01", "df", { colons: true }, "00:01:00:01 is skipped in df; the next label is 00:01:00:02"],
    ["00010001", "df", { digits: true }, "00010001 is skipped in df; the next label is 00010002"],
    ["00:01:00;03", "df5994", {}, "00:01:00;03 is skipped in df5994; the next label is 00:01:00;04"],
    ["00:00:49+23", "df2398", {}, "00:00:49+23 is skipped in df2398; the next label is 00:00:50+00"],
    ["00:10:00;00", "df", {}, null],
    ["01:00:00;00", "df5994b", {}, "01:00:00;00 reads as count 215892, which is written 01:00:01;48"],
    ["01:00:00:00", "df", { colons: true }, null],
    ["01000000", "df", { digits: true }, null],
    ["01:00:00-00 F", "film", {}, null],
  ];
  for (const [text, type, opts, reason] of cases) {
    assert.equal(checkLabel(text, type, opts), reason, `${text} ${type}`);
    assert.equal(isValid(text, type, opts), reason === null);
    if (reason === null) continue;
    assert.throws(() => Timecode.parse(text, type, opts), InvalidTimecodeError);
  }
  assert.throws(() => Timecode.parse("00:01:00;00", "df"), (err) => {
    assert.ok(err instanceof Error && err instanceof InvalidTimecodeError);
    assert.equal(err.name, "InvalidTimecodeError");
    assert.equal(err.reason, "00:01:00;00 is skipped in df; the next label is 00:01:00;02");
    assert.equal(err.message, err.reason);
    assert.equal(err.text, "00:01:00;00");
    return true;
  });
});

test("lenient reading takes the reader's count wrapped into the day", () => {
  assert.equal(Timecode.parse("00:01:00;00", "df", { strict: false }).count, tc2Frame("00:01:00;00", TC_TYPE_DF));
  assert.equal(Timecode.parse("24:00:00;00", "df", { strict: false }).count, tc2Frame("24:00:00;00", TC_TYPE_DF) % 2589408);
  assert.equal(Timecode.parse("garbage", "pal", { strict: false }).count, 0);
  assert.throws(() => Timecode.parse("01:00:00:00", "irig", { strict: false }), { reason: "irig has no frame count" });
});

test("types by name, code or constant; other kinds and unknown types are errors", () => {
  assert.ok(new Timecode(5, "df").equals(new Timecode(5, TC_TYPE_DF)));
  assert.equal(new Timecode(5, 4).typeName, "df");
  assert.throws(() => new Timecode(0, "D F"), RangeError);
  assert.throws(() => new Timecode(0, 3), RangeError);
  assert.throws(() => new Timecode(0, {}), TypeError);
  assert.throws(() => new Timecode(0, "irig"), { name: "RangeError", message: "irig has no frame count" });
  assert.throws(() => new Timecode(2589408, "df"), { name: "RangeError", message: "count 2589408 out of range 0-2589407 for df" });
  assert.throws(() => new Timecode(-1, "df"), RangeError);
  assert.throws(() => new Timecode(1.5, "df"), RangeError);
  assert.throws(() => new Timecode("1", "df"), { name: "InvalidTimecodeError", message: "not a full label: expected HH:MM:SS;FF" });
  assert.equal(new Timecode(10n, "df").count, 10);
  assert.throws(() => checkLabel(1, "df"), TypeError);
  assert.throws(() => checkLabel("x", "nope"), RangeError);
});

test("formatting options", () => {
  const t = new Timecode(107892, "df");
  assert.equal(t.toString(), "01:00:00;00");
  assert.equal(`${t}`, "01:00:00;00");
  assert.equal(t.format({ suffix: true }), "01:00:00;00 D");
  assert.equal(t.format({ colons: true }), "01:00:00:00");
  assert.equal(t.format({ digits: true }), "01000000");
  // The editors' form: ':' before the frames but for drop frame's ';'.
  for (const [count, name, label] of [[107892, "df", "01:00:00;00"], [90000, "pal", "01:00:00:00"],
    [86400, "film", "01:00:00:00"], [86313, "film2398", "00:59:56:09"], [215784, "df5994", "01:00:00;00"]])
    assert.equal(new Timecode(count, name).format({ editor: true }), label);
  assert.throws(() => t.format({ editor: true, colons: true }), TypeError);
  assert.equal(new Timecode(5, "df").format({ short: true }), tc2String(5, TC_TYPE_DF | TC_SEPARATORS));
});

test("arithmetic wraps into the day; differences do not; types do not mix", () => {
  const df = (c) => new Timecode(c, "df");
  assert.equal(df(0).subtract(1).toString(), "23:59:59;29");
  assert.equal(df(2589407).add(1).count, 0);
  assert.equal(df(10).add(-2589408 * 3 - 1).count, 9);
  assert.equal(df(10).add(10n ** 20n).count, Number((10n + 10n ** 20n) % 2589408n));
  assert.equal(df(10).add(df(5)).count, 15);
  assert.equal(df(10).subtract(df(15)).count, 2589403);
  assert.equal(df(10).until(df(3)), -7);
  assert.equal(df(10).since(df(3)), 7);
  assert.equal(Timecode.compare(df(3), df(10)), -1);
  assert.equal(Timecode.compare(df(3), df(3)), 0);
  assert.ok(!df(3).equals(new Timecode(3, "ndf")));
  // Every call of two values refuses two types with the core's reason.
  const pal = new Timecode(3, "pal");
  for (const call of [() => df(3).until(pal), () => df(3).since(pal), () => Timecode.compare(df(3), pal),
    () => df(3).add(pal), () => df(3).subtract(pal)])
    assert.throws(call, { name: "TypeError", message: "expected a value of df, got one of pal" });
  assert.throws(() => df(0).add(0.5), RangeError);
  assert.throws(() => df(0).add({}), TypeError);
});

test("seconds and rate conversion", () => {
  assert.deepEqual(rate("df"), { num: 30000, den: 1001 });
  assert.deepEqual(rate("pal"), { num: 25, den: 1 });
  assert.deepEqual(new Timecode(107892, "df").seconds, { num: 8999991n, den: 2500n });
  assert.deepEqual(new Timecode(50, "pal").seconds, { num: 2n, den: 1n });
  assert.deepEqual(new Timecode(0, "pal").seconds, { num: 0n, den: 1n });

  const pal = new Timecode(90000, "pal");
  assert.equal(pal.convert("df").toString(), "01:00:00;00");
  const df = new Timecode(107892, "df");
  assert.equal(df.convert("pal").toString(), "01:00:00.00");
  assert.equal(df.convert("pal", { rounding: "down" }).toString(), "00:59:59.24");
  assert.equal(df.convert("pal", { rounding: "up" }).count, 90000);
  assert.equal(new Timecode(12345, "ndf").convert("df").count, 12345);
  // Halves go up; down and up bracket the exact value.
  assert.equal(new Timecode(1, "film").convert("pal50", { toRate: 36 }).count, 2);
  assert.equal(new Timecode(1, "pal").convert("film", { rate: 2, toRate: 1 }).count, 1);
  assert.equal(new Timecode(1, "pal").convert("film", { rate: 2, toRate: 1, rounding: "down" }).count, 0);
  // Rates as integers, "N/D" strings and {num, den}; the result wraps.
  for (const r of [50, "50", "50/1", { num: 50, den: 1 }, { num: 100n, den: 2n }])
    assert.equal(new Timecode(100, "pal").convert("pal", { toRate: r }).count, 200);
  assert.equal(new Timecode(2159999, "pal").convert("pal", { toRate: 50 }).count, (2159999 * 2) % 2160000);
  for (const bad of [0, -1, "0/1", "1/0", "x", { num: 1, den: 0 }, 1.5])
    assert.throws(() => pal.convert("df", { rate: bad }), RangeError, String(bad));
  assert.throws(() => pal.convert("df", { rate: null }), TypeError);
  assert.throws(() => pal.convert("df", { rounding: "half" }), RangeError);
  assert.throws(() => pal.convert("irig"), RangeError);
});

test("BCD, byte and packed forms through the value", () => {
  const t = new Timecode(107892, "df");
  assert.deepEqual(t.toBcd(), Uint8Array.of(0x01, 0, 0, 0));
  assert.deepEqual(t.toBcd({ drop: true, color: true }), Uint8Array.of(0xc1, 0, 0, 0));
  const bytes = Uint8Array.of(0xc1, 0, 0, 0);
  const read = Timecode.fromBcd(bytes, "df");
  assert.ok(read.timecode.equals(t));
  assert.equal(read.drop, true);
  assert.equal(read.color, true);
  assert.deepEqual(bytes, Uint8Array.of(0xc1, 0, 0, 0));
  assert.throws(() => Timecode.fromBcd(Uint8Array.of(0x01, 0x61, 0, 0), "df"), {
    name: "InvalidTimecodeError",
    message: /^BCD bytes 01 61 00 00 read as count \d+, which is written [0-9A-F]{2} [0-9A-F]{2} [0-9A-F]{2} [0-9A-F]{2}$/,
  });
  const lenient = Timecode.fromBcd(Uint8Array.of(0x24, 0, 0, 0), "df", { strict: false });
  assert.equal(lenient.timecode.count, tc2Frame(Uint8Array.of(0x24, 0, 0, 0), TC_TYPE_DF | 0x200) % 2589408);

  assert.ok(Timecode.fromBytes(t.toBytes(), "df").equals(t));
  assert.throws(() => Timecode.fromBytes(Uint8Array.of(1, 0x3d, 0, 0), "df"), {
    message: /^bytes 01 3D 00 00 read as count \d+, which is written [0-9A-F ]{11}$/,
  });
  // Hours 24 are read and written back alike, but lie outside the day.
  assert.throws(() => Timecode.fromBytes(Uint8Array.of(24, 0, 0, 0), "df"), InvalidTimecodeError);

  const word = t.toPacked();
  assert.ok(Timecode.fromPacked(word, "df").equals(t));
  // The bits outside the fields, the marker and the drop-frame bit are not
  // compared.
  assert.ok(Timecode.fromPacked((word | 0xfe000000) ^ 0x01001000, "df").equals(t));
  // 01:61:00;00: minutes past 59.
  assert.throws(() => Timecode.fromPacked((1 << 19) | (61 << 13) | 0x1000, "df"), {
    message: /^packed word 0x000FB000 read as count \d+, which is written 0x[0-9A-F]{8}$/,
  });
  assert.throws(() => Timecode.fromBcd([1, 0, 0, 0], "df"), TypeError);
  assert.throws(() => Timecode.fromBcd(Uint8Array.of(1, 0, 0), "df"), RangeError);
  assert.throws(() => Timecode.fromBytes(Uint8Array.of(1, 0, 0, 0), "irig"), { reason: "irig has no frame count" });

  // Every count of a day through each binary form.
  for (const name of ["df", "df5994", "df2398"]) {
    const day = dayOf(name);
    for (let count = 0; count < day; ++count) {
      const v = new Timecode(count, name);
      if (Timecode.fromBcd(v.toBcd({ drop: true }), name).timecode.count !== count ||
          Timecode.fromBytes(v.toBytes(), name).count !== count ||
          Timecode.fromPacked(v.toPacked(), name).count !== count)
        assert.fail(`${name} count ${count}`);
    }
  }
});

test("the day of df2398 ends at its last label", () => {
  const last = new Timecode(2071871, "df2398");
  assert.equal(last.toString(), "23:59:59+22");
  assert.equal(last.add(1).toString(), "00:00:00+00");
  assert.equal(new Timecode(0, "df2398").subtract(1).toString(), "23:59:59+22");
  assert.throws(() => new Timecode(2071872, "df2398"), RangeError);
  assert.equal(new Timecode(2073599, "film2398").convert("df2398").count, (2073599 * 1) % 2071872);
});
