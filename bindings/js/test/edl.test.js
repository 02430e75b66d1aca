// Edit lists through the core in the WebAssembly module: every fixture
// written back byte for byte, the shared table of findings, the events
// as values, refusals as errors, and, when TCCONV_CLI names the tool,
// each operation giving the tool's bytes and findings.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { Duration, EdlError, EdlList, Timecode, edl, typeFacts } from "../src/index.js";

const data = new URL("../../../tests/data/edl/", import.meta.url);
const fixture = (name) => new Uint8Array(readFileSync(new URL(name, data)));
// Each fixture with the rate it was cut at.
const FIXTURES = {
  "fcm_changes.edl": "29.97",
  "dissolve_wipe.edl": "25",
  "speed.edl": "25",
  "audio_split.edl": "30",
  "bom_latin1.edl": "24",
};
const table = JSON.parse(readFileSync(new URL("findings.json", data), "utf8")).cases;
// The table's lists are bytes, written as Latin-1 text.
const latin1 = (text) => new Uint8Array(Buffer.from(text, "latin1"));

test("every fixture checks clean and a no-op gives back its bytes", () => {
  for (const [name, rate] of Object.entries(FIXTURES)) {
    const bytes = fixture(name);
    const list = edl.read(bytes, rate);
    assert.deepEqual(list.check(), [], name);
    assert.ok(list.events.length > 0, name);
    assert.deepEqual(list.toBytes(), bytes, name);
    assert.deepEqual(list.offset(0, { side: "both" }).toBytes(), bytes, name);
    // The text form keeps a BOM and CRLF; bytes that are not UTF-8 only
    // toBytes keeps.
    const text = Buffer.from(bytes).toString("utf8");
    assert.equal(edl.read(text, rate).toString(), text, name);
  }
  // The list given is copied, not kept.
  const bytes = fixture("speed.edl");
  const list = edl.read(bytes, 25);
  bytes.fill(0);
  assert.deepEqual(list.toBytes(), fixture("speed.edl"));
});

test("the shared table of findings", () => {
  for (const c of table) {
    const list = edl.read(latin1(c.list), c.type);
    assert.deepEqual(list.check(), c.findings, c.name);
    // The findings of reading are among those of the check.
    for (const f of list.findings) assert.ok(c.findings.some((g) => g.line === f.line && g.reason === f.reason), c.name);
  }
});

test("events as values: channels, transitions, ranges and speeds", () => {
  const wipe = edl.read(fixture("dissolve_wipe.edl"), "25");
  const dissolve = wipe.events.find((e) => e.transition === "D");
  assert.deepEqual(
    [dissolve.number, dissolve.reel, dissolve.channels, dissolve.transitionFrames, dissolve.type],
    ["002", "TAPE2", "V", 25, "pal"],
  );
  assert.equal(dissolve.record.toString(), TimeRangeText("01:00:04:00", "01:00:07:00", "pal"));
  assert.equal(dissolve.source.start.toString(), new Timecode("11:00:00:00", "pal").toString());
  const speeds = edl.read(fixture("speed.edl"), "25").events.map((e) => e.speed);
  assert.deepEqual(speeds, [12.5, 0, 50, -50]);
  const audio = edl.read(fixture("audio_split.edl"), "30").events.map((e) => e.channels);
  assert.ok(audio.includes("A3/A4") && audio.includes("B"));
  // Drop-frame labels after an FCM line.
  const fcm = edl.read(fixture("fcm_changes.edl"), "29.97").events.map((e) => e.type);
  assert.ok(fcm.includes("df") && fcm.includes("ndf"));
  // A timecode that does not read leaves its range empty.
  const bad = edl.read(latin1(table[0].list), table[0].type).events[0];
  assert.equal(bad.record, null);
  assert.notEqual(bad.source, null);
});

function TimeRangeText(a, b, type) {
  return edl.read(`001  AX V C ${a} ${b} ${a} ${b}\n`, type).events[0].record.toString();
}

test("operations give new lists; a refusal is an EdlError with the core's findings", () => {
  const list = edl.read(fixture("dissolve_wipe.edl"), "25");
  const back = list.offset("-01:00:00:00").offset(90000);
  assert.deepEqual(back.toBytes(), list.toBytes());
  assert.ok(list.offset(1, { side: "source" }) instanceof EdlList);
  // A Duration moves by its frames, where they are of the list's labels.
  assert.deepEqual(list.offset(new Duration(-25, "pal")).toBytes(), list.offset("-00:00:01:00").toBytes());
  assert.throws(() => list.offset(new Duration(1, "film")), RangeError);
  assert.throws(() => list.offset("-02:00:00:00"), (e) => {
    assert.ok(e instanceof EdlError);
    assert.ok(e.findings.length > 0 && e.findings[0].line === 4);
    assert.match(e.findings[0].reason, /^event 001\b.*: record in 01:00:00:00 moved by -180000 frames falls below zero$/);
    assert.match(e.message, /^4:\d+: event 001/);
    return true;
  });
  const relabelled = edl.read(fixture("fcm_changes.edl"), "29.97").relabel("ndf");
  assert.equal(relabelled.type, "ndf");
  assert.equal(relabelled.toString().split("FCM: NON-DROP FRAME").length - 1, 3);
  assert.throws(() => list.relabel("ndf"), EdlError);
  const conformed = list.conform("29.97", { rounding: "down" });
  assert.equal(conformed.type, "df");
  assert.deepEqual(conformed.check(), []);
  // Arguments the core refuses, with its reasons.
  assert.throws(() => list.offset(1, { side: "left" }), RangeError);
  assert.throws(() => list.offset("1:2:3"), RangeError);
  assert.throws(() => list.conform("25", { rounding: "sideways" }), RangeError);
  assert.throws(() => edl.read(42, "25"), TypeError);
  assert.throws(() => edl.read("", "irig"), RangeError);
});

// The offsets of tests/data/edl/findings.json: a Duration moves a list by
// its frames where its type has the list's labels a second, and is refused
// with the core's reason where it has not.
test("an offset by a Duration of a type", () => {
  const { rows } = JSON.parse(readFileSync(new URL("findings.json", data), "utf8")).offsets;
  // A list whose labels read at every rate.
  const text = "FCM: NON-DROP FRAME\n001  AX  V  C  00:00:00:00 00:00:05:00 00:00:10:00 00:00:15:00\n";
  for (const row of rows) {
    const list = edl.read(text, row.type);
    const by = new Duration(row.by, row.by_type);
    const where = JSON.stringify(row);
    if ("reason" in row) {
      assert.throws(() => list.offset(by), (e) => e instanceof RangeError && !(e instanceof EdlError) && e.message === `offset: ${row.reason}`, where);
    } else {
      assert.equal(list.offset(by).toString(), list.offset(row.frames).toString(), where);
      assert.notEqual(list.offset(by).toString(), text, where);
    }
  }
});

// The rows and SPLIT lines of tests/data/edl/rows.json, which Python's
// to_frame and splits give too.
test("toRows and splits give the table's rows", () => {
  const rows = JSON.parse(readFileSync(new URL("rows.json", data), "utf8"));
  for (const f of rows.fixtures) {
    const list = edl.read(fixture(f.file), f.type);
    const got = list.toRows();
    for (const row of got) assert.deepEqual(Object.keys(row), rows.columns, f.file);
    const plain = got.map((row) => rows.columns.map((c) => (row[c] !== null && typeof row[c] === "object" ? row[c].toString() : row[c])));
    assert.deepEqual(plain, f.rows, f.file);
    assert.deepEqual(list.splits.map(({ line, type, delay, label }) => ({ line, type, delay: delay.frames, label })), f.splits, f.file);
  }
  const [split] = edl.read(fixture("audio_split.edl"), "30").splits;
  assert.ok(split.delay instanceof Duration);
  assert.equal(split.delay.type, new Duration(0, "ndf").type);
  assert.ok(Object.isFrozen(split));
});

test("a list that grows the module's memory leaves the other calls working", () => {
  const two = (n) => String(n).padStart(2, "0");
  const at = (s) => `${two(Math.floor(s / 3600))}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}:00`;
  const line = (i) => `${String(i % 1000).padStart(3, "0")}  AX       V     C        00:00:00:00 00:00:01:00 ${at(i)} ${at(i + 1)}\n`;
  const text = Array.from({ length: 40000 }, (_, i) => line(i)).join("");
  const list = edl.read(text, "pal");
  assert.equal(list.events.length, 40000);
  assert.equal(list.offset(0).toString(), text);
  assert.equal(new Timecode(90000, "pal").toString(), new Timecode("01:00:00:00", "pal").toString());
  assert.equal(new Timecode(1, "df").add(1).count, 2);
});

const cli = process.env.TCCONV_CLI;
const skip = cli ? false : "set TCCONV_CLI to the tcconv tool to compare the edit lists with it";

// The tool on a list in a file: exit status, bytes out, findings.
function tool(args, bytes, dir) {
  const path = join(dir, "list.edl");
  writeFileSync(path, bytes);
  const r = spawnSync(cli, ["edl", ...args, path]);
  assert.notEqual(r.status, 2, `usage error: tcconv edl ${args.join(" ")}: ${r.stderr}`);
  const findings = [];
  const text = args[0] === "check" ? r.stdout.toString("utf8") : r.stderr.toString("utf8");
  for (const m of text.matchAll(/^(?:tcconv: edl: )?.*?list\.edl:(\d+):(\d+): (.*)$/gm))
    findings.push({ line: Number(m[1]), column: Number(m[2]), reason: m[3] });
  return { status: r.status, bytes: new Uint8Array(r.stdout), findings };
}

// Ours: the bytes, or the findings of a refusal.
function ours(run) {
  try {
    return { status: 0, bytes: run().toBytes(), findings: [] };
  } catch (e) {
    if (!(e instanceof EdlError)) throw e;
    return { status: 1, bytes: new Uint8Array(0), findings: e.findings.map((f) => ({ ...f })) };
  }
}

test("each operation gives the tool's bytes and findings", { skip }, () => {
  const dir = mkdtempSync(join(tmpdir(), "tcconv-edl-"));
  try {
    const outcomes = [0, 0];
    const lists = [
      ...Object.entries(FIXTURES).map(([name, rate]) => [name, fixture(name), rate]),
      ...table.map((c) => [c.name, latin1(c.list), c.type]),
    ];
    for (const [name, bytes, rate] of lists) {
      const list = edl.read(bytes, rate);
      const check = tool(["check", "--type", rate], bytes, dir);
      assert.deepEqual(list.check(), check.findings, `check ${name}`);
      const runs = [
        [["offset", "--type", rate, "--by", "-00:00:01:00"], () => list.offset("-00:00:01:00")],
        [["offset", "--type", rate, "--by", "7", "--side", "both"], () => list.offset(7, { side: "both" })],
        [["offset", "--type", rate, "--by", "-36000000", "--side", "source"], () => list.offset(-36000000, { side: "source" })],
        ...["25", "29.97", "23.976", "59.94"].flatMap((to) => ["nearest", "down", "up"].map((rounding) => [
          ["conform", "--from", rate, "--to", to, "--rounding", rounding], () => list.conform(to, { rounding }),
        ])),
        ...["ndf", "df", "pal"].map((to) => [["relabel", "--type", rate, "--to", to], () => list.relabel(to)]),
      ];
      for (const [args, run] of runs) {
        if (args[0] === "relabel" && !sameLabels(rate, to(args))) continue;
        const theirs = tool(args, bytes, dir);
        const mine = ours(run);
        assert.deepEqual(mine, theirs, `${args.join(" ")} ${name}`);
        ++outcomes[mine.status];
      }
    }
    // Both kinds of answer were compared.
    assert.ok(outcomes[0] > 100 && outcomes[1] > 100, String(outcomes));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

const to = (args) => args[args.length - 1];
// The tool refuses a relabel between different labels a second as a usage
// error, before it reads the list; the layer's refusal of it is tested
// above.
const sameLabels = (a, b) => typeFacts(a).labels === typeFacts(b).labels;
