// The shared table of bad and odd inputs (tests/data/refusals.json), each
// row given to the value layer's own call of its kind: the verdict and the
// reason must be the core's, as every other layer shows them. The error
// class is this layer's own (RangeError, TypeError, InvalidTimecodeError);
// its message is the reason.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import * as tc from "../src/index.js";

const { Timecode } = tc;
// Integers past 2^53 (the 64-bit rates) are read as their text, which
// BigInt reads exactly, where a number would round them.
const { cases } = JSON.parse(
  readFileSync(new URL("../../../tests/data/refusals.json", import.meta.url), "utf8")
    .replace(/(?<=[[,:]\s*)(-?\d{16,})(?=\s*[,\]}])/g, '"$1"'),
);

// The rows read elsewhere or not this layer's, by kind: durations and
// ranges are read by duration.test.js; a real rate that is a safe integer
// is, as a JavaScript number, read as that integer's text (as Python
// reads an int), so its reason is the rate text's.
function skipped(row) {
  return /^(duration|range)/.test(row.kind) ||
    (row.kind === "real-rate" && Number.isSafeInteger(row.input));
}

const big = (text) => BigInt(text);

// The call of each kind, returning what the row's "result" holds.
const CALLS = {
  rate: (row) => {
    const { num, den } = tc.parseRate(row.input);
    return [num, den];
  },
  "real-rate": (row) => {
    const { num, den } = tc.parseRate(row.input);
    return [num, den];
  },
  rounding: (row) => {
    new Timecode(0, "pal").convert("df", { rounding: row.input });
    return row.input;
  },
  spelling: (row) => tc.typeName(row.input),
  "type-number": (row) => tc.typeName(Number(row.input)),
  count: (row) => new Timecode(row.input, row.type).count,
  label: (row) => Timecode.parse(row.input, row.type, { strict: true }).count,
  clock: (row) => Timecode.fromTimeString(row.input, row.type).count,
  "time-string": (row) =>
    new Timecode(row.input, row.type).toTimeString({ places: row.places, rate: row.rate }),
  seconds: (row) =>
    Timecode.fromSeconds({ num: big(row.input[0]), den: big(row.input[1]) }, row.type).count,
  bcd: (row) =>
    Timecode.fromBcd(Uint8Array.from(row.input), row.type, { strict: true }).timecode.count,
  convert: (row) =>
    new Timecode(row.input, row.type).convert(row.to, { rate: row.rate, toRate: row.toRate })
      .count,
  mix: (row) => {
    const a = new Timecode(0, row.type);
    const b = new Timecode(0, row.other);
    for (const call of [() => a.add(b), () => a.subtract(b), () => Timecode.compare(a, b)])
      assert.throws(call, (err) => err.message === row.reason, "add, subtract, compare");
    a.add(b);
  },
};

// A result as the row writes it: rates as BigInts, others as they are.
const expected = (row) =>
  row.kind === "rate" || row.kind === "real-rate" ? row.result.map(big) : row.result;

test("every row of the shared table gets its verdict and reason", () => {
  assert.ok(cases.length > 0);
  for (const row of cases) {
    if (skipped(row)) continue;
    const call = CALLS[row.kind];
    assert.ok(call, `a row of an unknown kind: ${row.kind}`);
    const where = `${row.kind} ${JSON.stringify(row.input)}`;
    let got;
    let message = "";
    try {
      got = call(row);
    } catch (err) {
      message = err.message;
    }
    if ("result" in row) {
      assert.equal(message, "", where);
      assert.deepEqual(got, expected(row), where);
    } else if ("reason" in row) {
      assert.equal(message, row.reason, where);
    } else {
      assert.equal(message.slice(0, row.reasonStarts.length), row.reasonStarts, where);
    }
  }
});
