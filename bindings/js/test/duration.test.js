// Durations and time ranges: every count of a day written and read back
// as a duration, samples up to 30 days either way for every type, the
// arithmetic against the timecodes it moves, and the conversion of
// adjacent ranges, which must stay adjacent. With TCCONV_CLI, one whole
// day of durations compared with the tool. The refusals and their reasons
// are rows of the shared table, tests/data/refusals.json, and, for what
// only this layer refuses (frames past a Number's exact integers, kinds of
// argument), of data/refusals.json.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { dayOf } from "../harness/days.js";
import { Duration, TYPE_NAMES, checkLabel, TimeRange, Timecode, TC_EXTENDED, TC_FULL, TC_SEPARATORS, tc2String } from "../src/index.js";

const ROUNDINGS = ["nearest", "down", "up"];

// A small deterministic generator of numbers in [0, 1).
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

test("every count of a day, either sign, as a duration: written, read back, and as a timecode labels it", () => {
  for (const name of ["df", "df2398"]) {
    const day = dayOf(name);
    const faults = [];
    for (let c = 0; c < day && faults.length < 5; ++c) {
      const label = new Timecode(c, name).format();
      const d = new Duration(c, name);
      const text = d.format();
      if (text !== label || Duration.parse(text, name).frames !== c) faults.push(`${c}: ${text}`);
      if (c === 0) continue;
      const back = new Duration(`-${label}`, name);
      if (back.frames !== -c || back.format() !== `-${label}`) faults.push(`-${c}: ${back.format()}`);
    }
    assert.deepEqual(faults, [], name);
  }
});

test("samples up to 30 days either way for every type: 24 hours a day added to the label within the day, read back", () => {
  const next = random(26);
  for (const name of TYPE_NAMES) {
    const day = dayOf(name);
    // The ends of every day from -30 to 30, and random frames between.
    const frames = [];
    for (let k = -30; k <= 30; ++k) frames.push(k * day, k * day - 1, k * day + 1);
    for (let i = 0; i < 2000; ++i) frames.push(Math.floor((next() * 2 - 1) * 30 * day));
    for (const f of frames) {
      const d = new Duration(f, name);
      const magnitude = Math.abs(f);
      const within = new Timecode(magnitude % day, name).format();
      const hours = Math.floor(magnitude / day) * 24 + Number(within.slice(0, 2));
      const want = `${f < 0 ? "-" : ""}${String(hours).padStart(2, "0")}${within.slice(2)}`;
      assert.equal(d.format(), want, `${name} ${f}`);
      // Read back where the label within the day reads back (not most of
      // df5994b's), and refused with the timecode's reason where not.
      const why = checkLabel(within, name);
      if (why === null) {
        assert.ok(Duration.parse(want, name).equals(d), `${name} ${want}`);
        assert.ok(Duration.fromJSON(JSON.stringify(d)).equals(d), `${name} ${f} as JSON`);
      } else {
        assert.throws(() => Duration.parse(want, name), (e) => e.reason.endsWith(why), `${name} ${want}`);
      }
    }
  }
});

test("below 100 hours a duration is the C library's extended label", () => {
  const next = random(100);
  for (const name of ["ndf", "df", "pal", "film"]) {
    const code = new Timecode(0, name).type;
    for (let i = 0; i < 500; ++i) {
      const f = Math.floor(next() * 99 * 3600 * 24);
      const extended = tc2String(f, code | TC_EXTENDED | TC_FULL | TC_SEPARATORS);
      if (Number(extended.slice(0, 2)) >= 99) continue;
      assert.equal(new Duration(f, name).format(), extended, `${name} ${f}`);
    }
  }
});

test("arithmetic: a - b moves b to a, a ± d wraps into the day, and the peers' durations", () => {
  const next = random(7);
  const day = dayOf("df");
  for (let i = 0; i < 2000; ++i) {
    const a = new Timecode(Math.floor(next() * day), "df");
    const b = new Timecode(Math.floor(next() * day), "df");
    const d = a.minus(b);
    assert.equal(d.frames, a.count - b.count);
    assert.ok(b.plus(d).equals(a) && a.minus(d).equals(b));
    // Whole days added to an offset move no timecode.
    assert.ok(b.plus(d.plus(new Duration(3 * day, "df"))).equals(a));
    const [q, r] = d.divmod(7);
    assert.equal(q.times(7).plus(r).frames, d.frames);
    assert.ok(r.frames >= 0 && r.frames < 7 && q.equals(d.div(7)));
    assert.equal(d.negate().plus(d).frames, 0);
    assert.equal(d.abs().frames, Math.abs(d.frames));
    assert.equal(Duration.compare(d, d.plus(1)), -1);
  }
  // A duration equals its number of frames, and sorts by it.
  const tenBack = new Duration("-00:00:10;00", "df");
  assert.ok(tenBack.equals(-300) && tenBack.equals(-300n) && tenBack < 0 && +tenBack === -300);
  assert.ok(!tenBack.equals(new Duration(-300, "ndf")));
  assert.equal(`${tenBack}`, "-00:00:10;00");
  // Durations as other editorial tools write them.
  // Durations as other editorial tools write them, with ':' before the
  // frames, and as this library writes them.
  const cases = [
    ["df", "34:46:26:04", 3751828, "34:46:26;04"],
    ["ndf", "-17:23:13:02", -1877792, "-17:23:13:02"],
    ["pal", "100:00:00:00", 9000000, "100:00:00.00"],
    ["df2398", "-24:00:00:00", -2071872, "-24:00:00+00"],
  ];
  for (const [name, label, frames, written] of cases) {
    assert.equal(new Duration(label, name).frames, frames, label);
    assert.equal(new Duration(frames, name).format(), written, label);
  }
});

test("real time: seconds, clock time with sign and hours past 24, and back", () => {
  const d = new Duration("-26:00:00:00", "pal");
  assert.deepEqual(d.seconds, { num: -93600n, den: 1n });
  assert.equal(d.toTimeString(), "-26:00:00.000");
  assert.ok(Duration.fromTimeString("-26:00:00.000", "pal").equals(d));
  assert.ok(Duration.fromSeconds(d.seconds, "pal").equals(d));
  // Rounded in magnitude: down is toward zero, either way.
  assert.equal(Duration.fromSeconds(-0.05, "pal", { rounding: "down" }).frames, -1);
  assert.equal(Duration.fromSeconds(-0.03, "pal", { rounding: "down" }).frames, 0);
  assert.equal(Duration.fromSeconds(-0.03, "pal", { rounding: "up" }).frames, -1);
  // Ten seconds of df, 300 frames at 30000/1001, last 10.01 s: 250.25 pal frames.
  const df = new Duration(300, "df");
  assert.deepEqual(ROUNDINGS.map((r) => df.convert("pal", r).frames), [250, 250, 251]);
  assert.equal(df.negate().convert("pal", { rounding: "up" }).frames, -251);
  // A time below a frame of any size, and a tiny number, are zero frames.
  assert.equal(Duration.fromSeconds(1e-300, "df").frames, 0);
  assert.equal(Duration.fromSeconds({ num: -1n, den: 10n ** 30n }, "df", { rounding: "up" }).frames, -1);
});

test("ranges: across midnight, the frames they hold, and their text read back", () => {
  const at = (label) => new Timecode(label, "df");
  const night = TimeRange.between("23:59:50;00", "00:00:10;00", "df");
  assert.equal(night.format(), "23:59:50;00/24:00:10;00");
  assert.equal(night.duration.frames, 600);
  assert.ok(night.end.equals(at("00:00:10;00")));
  assert.ok(TimeRange.parse(night.format(), "df").equals(night));
  assert.ok(TimeRange.fromJSON(JSON.stringify(night)).equals(night));
  assert.deepEqual(JSON.parse(JSON.stringify(night)), { range: "23:59:50;00/24:00:10;00", type: "df" });
  const frames = [...night.frames()];
  assert.equal(frames.length, 600);
  assert.ok(frames[0].equals(night.start) && frames[599].equals(at("00:00:09;29")));
  // The start is in, the end is out; nothing of another type is in.
  assert.ok(night.contains(at("23:59:50;00")) && night.contains(at("00:00:09;29")));
  assert.ok(!night.contains(at("00:00:10;00")) && !night.contains(at("23:59:49;29")));
  assert.ok(!night.contains(new Timecode(0, "ndf")));
  // A range from a Timecode and a label, and one of a whole day.
  assert.ok(TimeRange.between(at("23:59:50;00"), "00:00:10;00").equals(night));
  const day = new TimeRange(at("01:00:00;00"), dayOf("df"));
  assert.equal(day.format(), "01:00:00;00/25:00:00;00");
  assert.ok(day.contains(at("00:59:59;29")));

  const morning = new TimeRange(at("00:00:00;00"), new Duration("00:01:00;02", "df"));
  assert.ok(night.overlaps(morning) && !night.overlaps(new TimeRange(at("00:00:10;00"), 1)));
  assert.equal(night.intersection(morning).format(), "00:00:00;00/00:00:10;00");
  assert.equal(night.union(morning).format(), "23:59:50;00/24:01:00;02");
  // Ranges that only touch have a union and no intersection.
  const after = new TimeRange(night.end, 30);
  assert.equal(night.union(after).format(), "23:59:50;00/24:00:11;00");
  assert.throws(() => night.intersection(after), RangeError);
  assert.ok(night.shifted(new Duration("-01:00:00;00", "df")).equals(TimeRange.between("22:59:50;00", "23:00:10;00", "df")));
});

test("adjacent ranges converted between every pair of types with every rounding stay adjacent", () => {
  const next = random(1);
  for (const from of TYPE_NAMES) {
    const day = dayOf(from);
    // A random partition of a day from midnight: ranges of 0 to a tenth of
    // a day, many of no frame or one.
    const shots = [];
    for (let at = 0; at < day;) {
      const r = next();
      const n = Math.min(day - at, r < 0.1 ? 0 : r < 0.2 ? 1 : Math.floor(next() * day / 10));
      shots.push(new TimeRange(new Timecode(at, from), n));
      at += n;
    }
    const whole = new Duration(day, from);
    for (const to of TYPE_NAMES) {
      for (const rounding of ROUNDINGS) {
        const converted = shots.map((s) => s.convert(to, rounding));
        let total = 0;
        for (let i = 0; i < converted.length; ++i) {
          total += converted[i].duration.frames;
          if (i + 1 < converted.length && !converted[i].end.equals(converted[i + 1].start))
            assert.fail(`${from} to ${to}, ${rounding}: ${shots[i]} gives ${converted[i]}, the next ${converted[i + 1]}`);
        }
        // Together they last the day's real time, as a duration converts it.
        assert.equal(total, whole.convert(to, rounding).frames, `${from} to ${to}, ${rounding}`);
      }
    }
  }
});

// The rows of the shared table of bad and odd inputs that read durations
// and ranges, each with the core's verdict and reason.
test("the shared table's durations and ranges: the same verdict and reason as the core's", () => {
  const table = JSON.parse(readFileSync(new URL("../../../tests/data/refusals.json", import.meta.url), "utf8"));
  const read = {
    duration: (row) => new Duration(row.input, row.type).frames,
    range: (row) => {
      const r = TimeRange.parse(row.input, row.type);
      return [r.start.count, r.duration.frames];
    },
    "duration-frames": (row) => new Duration(row.input, row.type).format(),
    "range-between": (row) => {
      const r = TimeRange.between(row.input[0], row.input[1], row.type);
      return [r.start.count, r.duration.frames];
    },
    "range-make": (row) => {
      const r = new TimeRange(new Timecode(row.input[0], row.type), new Duration(row.input[1], row.type));
      return [r.start.count, r.duration.frames];
    },
    "range-union": (row) =>
      TimeRange.parse(row.input[0], row.type).union(TimeRange.parse(row.input[1], row.type)).format(),
    "range-intersection": (row) =>
      TimeRange.parse(row.input[0], row.type).intersection(TimeRange.parse(row.input[1], row.type)).format(),
  };
  // Frames past 2^53 are the JS layer's own refusal (data/refusals.json):
  // rows whose frames JSON cannot give a Number exactly are not JS's.
  const exact = (v) => typeof v !== "number" || Number.isSafeInteger(v);
  const rows = table.cases.filter(
    (row) => Object.hasOwn(read, row.kind) && exact(row.result) && exact(row.input),
  );
  assert.ok(rows.length >= 20);
  for (const row of rows) {
    const where = `${row.kind} ${JSON.stringify(row.input)} in ${row.type}`;
    if (row.result !== undefined) {
      assert.deepEqual(read[row.kind](row), row.result, where);
    } else {
      assert.throws(() => read[row.kind](row), (e) => e.message === row.reason, where);
    }
  }
});

// The tool, when TCCONV_CLI names it and it writes durations.
const cli = process.env.TCCONV_CLI;
const toolRuns = (args, input) => spawnSync(cli, args, { input, maxBuffer: 1 << 30, encoding: "latin1" });
let skipTool = cli ? false : "set TCCONV_CLI to the tcconv tool to compare durations with it";
if (!skipTool && toolRuns(["to-tc", "-t", "df", "--duration"], "-300\n").status !== 0)
  skipTool = "the tool has no to-tc --duration";

test("a day of durations of either sign and past a day: the tool's labels, and the tool reads ours back", { skip: skipTool }, () => {
  const day = dayOf("df");
  const frames = Array.from({ length: day }, (_, c) => (c % 2 ? -1 : 1) * (c + (c % 5) * day));
  const labels = frames.map((f) => new Duration(f, "df").format());
  const run = (args, lines) => {
    const r = toolRuns([args[0], "-t", "df", ...args.slice(1)], lines.join("\n") + "\n");
    assert.equal(r.status, 0, r.stderr);
    const out = r.stdout.split("\n");
    out.pop();
    assert.equal(out.length, lines.length);
    return out;
  };
  const theirs = run(["to-tc", "--duration"], frames.map(String));
  const back = run(["to-frames", "--duration"], labels);
  for (let i = 0; i < day; ++i) {
    if (theirs[i] !== labels[i]) assert.fail(`${frames[i]}: tool ${theirs[i]}, js ${labels[i]}`);
    if (back[i] !== String(frames[i])) assert.fail(`${labels[i]}: tool reads ${back[i]}`);
  }
});
