// The column calls: whole days through formatMany and parseMany against
// the value layer, bad items reported at their index or coerced across
// chunk boundaries, the kinds of column they take, and columns whose
// reading calls back into the module. Their own refusals are rows of
// data/refusals.json; the counts and labels of the shared table of every
// layer are read here as items of a column.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import {
  Duration,
  InvalidTimecodeError,
  TYPE_NAMES,
  Timecode,
  formatMany,
  parseMany,
  tc2String,
  typeFacts,
} from "../src/index.js";
import { dayOf } from "../harness/days.js";

test("every count of every type's day is written as its value writes it and reads back", () => {
  for (const name of TYPE_NAMES) {
    // df5994b's labels read back only where its reader and writer agree:
    // the first minute.
    const day = name === "df5994b" ? 3600 : dayOf(name);
    const counts = new Uint32Array(day).map((_, i) => i);
    const labels = formatMany(counts, name);
    assert.equal(labels.length, day, name);
    // Every label of df, and every 7919th of the others, as the value writes it.
    const step = name === "df" ? 1 : 7919;
    for (let i = 0; i < day; i += step) if (labels[i] !== new Timecode(i, name).format())
      assert.fail(`${name} ${i}: ${labels[i]}`);
    assert.equal(labels[day - 1], new Timecode(day - 1, name).format(), name);
    const back = parseMany(labels, name);
    assert.ok(back instanceof Int32Array, name);
    const wrong = back.findIndex((c, i) => c !== i);
    assert.equal(wrong, -1, `${name}: ${labels[wrong]} read as ${back[wrong]}`);
  }
});

test("the shared table's counts and labels give its verdicts as items of a column", () => {
  const { cases } = JSON.parse(readFileSync(new URL("../../../tests/data/refusals.json", import.meta.url), "utf8"));
  const rows = cases.filter((c) => c.kind === "count" || c.kind === "label");
  assert.ok(rows.length >= 5);
  for (const row of rows) {
    const call = row.kind === "count"
      ? () => formatMany([0, row.input], row.type)
      : () => Array.from(parseMany(["00:00:00;00", row.input], row.type));
    if (row.reason !== undefined) {
      const error = caught(call);
      assert.equal(error.message, `${row.kind}s[1]: ${row.reason}`, JSON.stringify(row));
    } else {
      const got = call()[1];
      assert.equal(got, row.kind === "count" ? new Timecode(row.input, row.type).format() : row.result);
    }
  }
});

test("every form of format reads back through parse's options, as the value layer does", () => {
  const counts = Array.from({ length: Math.ceil(dayOf("df") / 13) }, (_, i) => i * 13);
  const forms = [[{ suffix: true }, {}], [{ digits: true }, { digits: true }],
    [{ colons: true }, { colons: true }], [{ editor: true }, { editor: true }],
    [{ short: true }, { short: true }]];
  for (const [fmt, read] of forms) {
    const labels = formatMany(counts, "df", fmt);
    for (let i = 0; i < counts.length; i += 997)
      assert.equal(labels[i], new Timecode(counts[i], "df").format(fmt), JSON.stringify(fmt));
    assert.deepEqual(Array.from(parseMany(labels, "df", read)), counts, JSON.stringify(fmt));
  }
});

test("lenient reading gives the reader's count, as Timecode.parse does", () => {
  const texts = ["00:01:00;00", "01:61:00;00", "garbage", "24:00:00;00", "", "1:2", "x".repeat(100),
    "01:00:00\u20ac00"];
  assert.deepEqual(Array.from(parseMany(texts, "df", { strict: false })),
    texts.map((t) => Timecode.parse(t, "df", { strict: false }).count));
});

// 20000 labels of df, several chunks, with bad items put in.
const N = 20000;
const column = (bad) => {
  const labels = formatMany(Array.from({ length: N }, (_, i) => i), "df");
  for (const [index, text] of Object.entries(bad)) labels[index] = text;
  return labels;
};

test("the first bad item in order is reported with its index and Timecode.parse's reason", () => {
  const cases = [
    [{ 10000: "00:01:00;00" }, 10000],
    [{ 0: "00:01:00;00" }, 0],
    [{ 19999: "24:00:00;00" }, 19999],
    [{ 15000: "00:01:00;00", 9000: "01:00:00\u20ac00" }, 9000],
    [{ 4096: "1:00:00;00", 4095: "01:00:00/00" }, 4095],
    [{ 8191: "x".repeat(40), 8192: "00:01:00;00" }, 8191],
  ];
  for (const [bad, index] of cases) {
    const labels = column(bad);
    const error = caught(() => parseMany(labels, "df"));
    assert.ok(error instanceof InvalidTimecodeError, error.message);
    const want = caught(() => Timecode.parse(labels[index], "df"));
    assert.equal(error.index, index);
    assert.equal(error.text, labels[index]);
    assert.equal(error.reason, want.reason);
    assert.equal(error.message, `labels[${index}]: ${want.reason}`);
  }
  // An item that is no string after a bad label: the label is first.
  const labels = column({ 5000: "00:01:00;00" });
  labels[4000 + 4096] = 7;
  assert.equal(caught(() => parseMany(labels, "df")).index, 5000);
  labels[4000] = 7;
  assert.match(caught(() => parseMany(labels, "df")).message, /^labels\[4000\] must be a string/);
});

function caught(call) {
  try {
    call();
  } catch (error) {
    return error;
  }
  throw new Error("no error");
}

test("coerce gives -1 for each bad item and reads on", () => {
  const bad = { 3: "00:01:00;00", 4095: null, 4096: 17, 9000: "garbage", 19999: undefined };
  const got = parseMany(column(bad), "df", { errors: "coerce" });
  assert.equal(got.length, N);
  for (let i = 0; i < N; ++i) assert.equal(got[i], i in bad ? -1 : i, `item ${i}`);
});

test("a count outside the day is reported at its index, after every count before it", () => {
  const counts = new Uint32Array(N).map((_, i) => i);
  counts[12000] = 2589408;
  assert.equal(caught(() => formatMany(counts, "df")).message,
    "counts[12000]: count 2589408 out of range 0-2589407 for df");
  const list = Array.from(counts);
  list[9000] = -3;
  assert.equal(caught(() => formatMany(list, "df")).message,
    "counts[9000]: count -3 out of range 0-2589407 for df");
});

test("columns of every kind give the same labels", () => {
  const counts = [0, 1, 1799, 1800, 107892, 2589407];
  const want = ["00:00:00;00", "00:00:00;01", "00:00:59;29", "00:01:00;02", "01:00:00;00", "23:59:59;29"];
  for (const kind of [Array.from, Uint32Array.from.bind(Uint32Array), Int32Array.from.bind(Int32Array),
    Float64Array.from.bind(Float64Array)])
    assert.deepEqual(formatMany(kind(counts), "df"), want);
  // A subclass whose length lies is read through its own length.
  class Liar extends Uint32Array {
    get length() { return 1; }
  }
  assert.deepEqual(formatMany(Liar.from(counts), "df"), want);
  assert.deepEqual(formatMany([], "df"), []);
  assert.deepEqual(parseMany([], "df"), new Int32Array(0));
  assert.deepEqual(formatMany([107892], 4, { suffix: true }), ["01:00:00;00 D"]);
});

test("a column whose items call back into the module is read as it was given", () => {
  // Every item read runs the module's one-value calls, which use the
  // scratch memory that the columns use.
  const busy = (array) => new Proxy(array, {
    get(target, key) {
      tc2String(2589407, 4);
      formatMany([5, 6], "ndf");
      parseMany(["10:00:00:00"], "ndf");
      return target[key];
    },
  });
  const counts = Array.from({ length: 5000 }, (_, i) => i * 500);
  const labels = formatMany(busy(counts), "df");
  assert.deepEqual(labels, formatMany(counts, "df"));
  assert.deepEqual(Array.from(parseMany(busy(labels), "df")), counts);
});

// Duration columns: frames of either sign and past a day, a Float64Array.
test("a day of durations of either sign and past a day reads as Duration.parse reads each", () => {
  const day = dayOf("df");
  const frames = Array.from({ length: day }, (_, c) => (c % 2 ? -1 : 1) * (c + (c % 5) * day));
  const labels = frames.map((f) => new Duration(f, "df").format());
  const got = parseMany(labels, "df", { duration: true });
  assert.ok(got instanceof Float64Array);
  const wrong = got.findIndex((f, i) => f !== frames[i]);
  assert.equal(wrong, -1, `${labels[wrong]} read as ${got[wrong]}`);
  for (let i = 0; i < day; i += 7919) assert.equal(Duration.parse(labels[i], "df").frames, got[i]);
});

test("the shared table's durations give their verdicts as items of a column", () => {
  const { cases } = JSON.parse(readFileSync(new URL("../../../tests/data/refusals.json", import.meta.url), "utf8"));
  // Frames past a Number's exact integers are this layer's own refusal
  // (data/refusals.json).
  const exact = (v) => v === undefined || Number.isSafeInteger(v);
  const rows = cases.filter((c) => c.kind === "duration" && exact(c.result));
  assert.ok(rows.length >= 20);
  for (const row of rows) {
    const call = () => parseMany(["00:00:00:00", row.input], row.type, { duration: true });
    const where = JSON.stringify(row);
    if (row.reason === undefined) {
      assert.deepEqual(Array.from(call()), [0, row.result], where);
    } else if (typeFacts(row.type).labels === 0) {
      assert.equal(caught(call).message, row.reason, where); // a type without a count
    } else {
      const error = caught(call);
      assert.equal(error.message, `labels[1]: ${row.reason}`, where);
      assert.equal(error.index, 1, where);
      assert.equal(error.text, row.input, where);
    }
  }
});

test("a duration column's bad items: the first named by its index under raise, NaN each under coerce", () => {
  const frames = Array.from({ length: 10000 }, (_, i) => (i - 5000) * 977);
  const labels = frames.map((f) => new Duration(f, "df").format());
  const bad = { 0: "-00:00:00;00", 4095: "00:01:00;00", 4096: 17, 8191: "x".repeat(80), 9999: "01:00:00\u20ac00" };
  for (const [i, text] of Object.entries(bad)) labels[i] = text;
  const coerced = parseMany(labels, "df", { duration: true, errors: "coerce" });
  for (let i = 0; i < frames.length; ++i)
    assert.ok(i in bad ? Number.isNaN(coerced[i]) : coerced[i] === frames[i], `item ${i}`);
  for (const at of [0, 4095, 8191, 9999]) {
    const error = caught(() => parseMany(labels.slice(at), "df", { duration: true }));
    assert.ok(error instanceof InvalidTimecodeError, error.message);
    assert.equal(error.index, 0);
    assert.equal(error.reason, caught(() => Duration.parse(labels[at], "df")).reason);
  }
  assert.equal(caught(() => parseMany(labels.slice(1), "df", { duration: true })).message,
    `labels[4094]: ${caught(() => Duration.parse("00:01:00;00", "df")).reason}`);
  assert.equal(caught(() => parseMany(labels.slice(4096), "df", { duration: true })).message,
    "labels[0] must be a string, got number 17");
});
