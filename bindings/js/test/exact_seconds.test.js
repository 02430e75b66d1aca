// The shared table of seconds (tests/data/seconds.json): floats and
// fractions too long for 64 bits, each brought to 64-bit terms by the
// core and read as a timecode or a duration. The terms, the count and
// the reason must be the ones every layer gives.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { Duration, Timecode } from "../src/index.js";
import { exactFraction, exactSeconds, first, rateOfText, reason, second } from "../src/raw.js";
import { countInfo } from "../src/timecode.js";

const { cases } = JSON.parse(
  readFileSync(new URL("../../../tests/data/seconds.json", import.meta.url), "utf8"),
);

// The seconds of a row as fromSeconds takes them.
function secondsOf(row) {
  if ("float" in row) return Number(row.float);
  return { num: BigInt(row.num), den: BigInt(row.den) };
}

// The core's terms for a row, or its reason.
function termsOf(row) {
  const { code } = countInfo(row.type);
  const rate = row.rate === undefined ? null : rateOfText(row.rate);
  const duration = row.of === "duration";
  let made;
  if ("float" in row) {
    made = exactSeconds(Number(row.float), code, rate, duration);
  } else {
    const num = BigInt(row.num);
    made = exactFraction(num < 0n, num < 0n ? -num : num, BigInt(row.den), code, rate, duration);
  }
  return made ? [String(first()), String(second())] : reason();
}

test("every row of the seconds table gets its terms, its value or its reason", () => {
  for (const row of cases) {
    const Kind = row.of === "duration" ? Duration : Timecode;
    const make = () => Kind.fromSeconds(secondsOf(row), row.type, { rate: row.rate });
    const what = JSON.stringify(row);
    if ("reason" in row) {
      assert.throws(make, (e) => e instanceof RangeError && e.message === row.reason, what);
      continue;
    }
    assert.deepEqual(termsOf(row), row.terms, what);
    const value = make();
    assert.equal(row.of === "duration" ? value.frames : value.count, row.result, what);
  }
});
