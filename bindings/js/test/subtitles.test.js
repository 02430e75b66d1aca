// Subtitle and caption files through the core in the WebAssembly module:
// every fixture written back byte for byte, the shared table of findings,
// shifts and speed changes over files of many cues, and, when TCCONV_CLI
// names the tool and it has the commands, each operation giving the
// tool's bytes and findings.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { Duration, SccError, CaptionFile, SubtitleFile, SubtitleError, scc, subtitles } from "../src/index.js";

const data = new URL("../../../tests/data/subs/", import.meta.url);
const fixture = (name) => new Uint8Array(readFileSync(new URL(name, data)));
const SUBS = ["bom_crlf.srt", "dot_variant.srt", "every_block.vtt"];
const CAPTIONS = ["drop_frame.scc", "non_drop.scc"];
// The table's files are bytes, written as Latin-1 text.
const table = JSON.parse(readFileSync(new URL("findings.json", data), "utf8")).cases
  .map((c) => ({ ...c, file: new Uint8Array(Buffer.from(c.file, "latin1")) }));
const readKind = (kind, bytes) => (kind === "scc" ? scc.read(bytes) : subtitles.read(bytes));
const plain = (findings) => findings.map((f) => ({ ...f }));

test("every fixture checks clean and a no-op gives back its bytes", () => {
  for (const name of [...SUBS, ...CAPTIONS]) {
    const bytes = fixture(name);
    const file = readKind(name.endsWith(".scc") ? "scc" : "subs", bytes);
    assert.deepEqual(file.check(), [], name);
    assert.deepEqual(file.toBytes(), bytes, name);
    const noOps = file instanceof CaptionFile
      ? [file.shift(0), file.shift("00:00:00:00"), file.relabel(file.type)]
      : [file.shift(0), file.shift("-0.000"), file.conform("25", 25)];
    for (const same of noOps) assert.deepEqual(same.toBytes(), bytes, name);
    // The text form keeps a BOM and CRLF; bytes that are not UTF-8 only
    // toBytes keeps.
    const text = Buffer.from(bytes).toString("utf8");
    assert.equal(readKind(name.endsWith(".scc") ? "scc" : "subs", text).toString(), text, name);
  }
  // The file given is copied, not kept.
  const bytes = fixture("bom_crlf.srt");
  const file = subtitles.read(bytes);
  bytes.fill(0);
  assert.deepEqual(file.toBytes(), fixture("bom_crlf.srt"));
});

// The table's operations: a shift by the tool's --by text, a relabel to a
// type.
function operate(file, c) {
  return c.operation === "relabel" ? file.relabel(c.argument) : file.shift(c.argument);
}

test("the shared table of findings", () => {
  for (const c of table) {
    const file = readKind(c.kind, c.file);
    if (c.operation === undefined) {
      assert.deepEqual(plain(file.check()), c.findings, c.name);
      continue;
    }
    const Error = c.kind === "scc" ? SccError : SubtitleError;
    assert.throws(() => operate(file, c), (e) => {
      assert.ok(e instanceof Error, c.name);
      assert.deepEqual(plain(e.findings), c.findings, c.name);
      assert.equal(e.message, c.findings.map((f) => `${f.line}:${f.column}: ${f.reason}`).join("\n"));
      return true;
    });
  }
});

test("cues and captions as values", () => {
  const vtt = subtitles.read(fixture("every_block.vtt"));
  assert.equal(vtt.format, "WebVTT");
  const [intro, karaoke] = vtt.cues;
  assert.deepEqual([intro.id, intro.inMs, intro.outMs, intro.settings, intro.labels], ["intro", 1000, 3000, "align:start position:10%", ["00:01.000", "00:03.000"]]);
  assert.deepEqual([karaoke.id, karaoke.timestamps], [null, [4500, 5250, 6000]]);
  assert.ok(Object.isFrozen(karaoke) && Object.isFrozen(vtt.cues));
  const srt = subtitles.read(fixture("bom_crlf.srt"));
  assert.equal(srt.format, "SRT");
  assert.deepEqual(srt.cues.map((c) => [c.id, c.inMs, c.outMs]), [
    ["1", 1000, 3500], ["2", 4000, 6250], ["3", 3599900, 3601100], ["4", 3723456, 3725000],
  ]);
  // A multi-line text keeps its line end and blanks.
  assert.equal(srt.cues[1].text, "Two lines\r\nof text  ");
  // A time that does not read is null (its label empty), and a finding.
  const bad = subtitles.read(table[0].file);
  assert.deepEqual([bad.cues[0].inMs, bad.cues[0].outMs, bad.cues[0].labels, bad.ok], [null, 2000, ["", "00:00:02,000"], false]);

  const df = scc.read(fixture("drop_frame.scc"));
  assert.deepEqual([df.type, df.typeLine], ["df", 3]);
  assert.deepEqual(df.captions.map((c) => c.timecode.toString()), df.captions.map((c) => c.label));
  assert.equal(df.captions[1].words, "942c 942c");
  assert.equal(scc.read(fixture("non_drop.scc")).type, "ndf");
  assert.deepEqual([scc.read("Scenarist_SCC V1.0\n").type, scc.read("Scenarist_SCC V1.0\n").typeLine], ["ndf", null]);
});

test("cue rows: labels of a type and a Duration", () => {
  const rows = subtitles.read(fixture("bom_crlf.srt")).cueLabels("pal");
  assert.deepEqual(rows.map((r) => [r.id, r.start.count, r.end.count, r.duration.frames]), [
    ["1", 25, 88, 63], ["2", 100, 156, 56], ["3", 89998, 90028, 30], ["4", 93086, 93125, 39],
  ]);
  assert.ok(rows[0].duration instanceof Duration);
  const down = subtitles.read(fixture("bom_crlf.srt")).cueLabels("pal", { rounding: "down" });
  // Halves go up for nearest; down takes the frame a time falls in.
  assert.deepEqual([down[0].end.count, down[2].start.count, down[2].end.count], [87, 89997, 90027]);
  // WebVTT cues without an identifier are named by their ordinal.
  assert.deepEqual(subtitles.read(fixture("every_block.vtt")).cueLabels("film").map((r) => r.id), ["intro", "2", "chapter-2", "4"]);
  // A cue past the type's day: the findings, with the rows there are.
  const late = "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n25:00:00,000 --> 25:00:01,000\nB\n";
  assert.throws(() => subtitles.read(late).cueLabels("pal"), (e) => {
    assert.ok(e instanceof SubtitleError);
    assert.equal(e.rows.length, 1);
    assert.match(e.findings[0].reason, /past the day of pal/);
    return true;
  });
  assert.throws(() => subtitles.read(late).cueLabels("irig"), SubtitleError);
});

// A file of many cues at times of every kind: each millisecond of a
// second in turn, across minutes and hours, with WebVTT timestamps.
function manyCues(format, count) {
  const two = (n) => String(n).padStart(2, "0");
  const at = (ms) => {
    const h = Math.floor(ms / 3600000), m = Math.floor(ms / 60000) % 60, s = Math.floor(ms / 1000) % 60;
    return `${two(h)}:${two(m)}:${two(s)}${format === "srt" ? "," : "."}${String(ms % 1000).padStart(3, "0")}`;
  };
  const lines = format === "srt" ? [] : ["WEBVTT", ""];
  for (let i = 0; i < count; ++i) {
    const start = 2000 + i * 7919 + (i % 1000);
    if (format === "srt") lines.push(String(i + 1));
    lines.push(`${at(start)} --> ${at(start + 2000 + (i % 997))}`);
    lines.push(format === "srt" ? `cue ${i}` : `cue <${at(start + 1000)}>${i}`, "");
  }
  return lines.join("\n");
}

test("shift and back is the identity; conform and back moves no time by more than a millisecond", () => {
  for (const format of ["srt", "vtt"]) {
    const file = subtitles.read(manyCues(format, 4000));
    assert.deepEqual(file.check(), [], format);
    for (const by of [1, -999, 3599999, 1234567]) {
      const moved = file.shift(by);
      assert.notEqual(moved.toString(), file.toString());
      assert.equal(moved.shift(-by).toString(), file.toString(), `${format} ${by}`);
    }
    assert.deepEqual(file.shift("-1.5").toBytes(), file.shift(-1500).toBytes());
    assert.deepEqual(file.shift("00:01:00,250").toBytes(), file.shift(60250).toBytes());
    for (const [from, to] of [["23.976", "25"], ["25", "24"], ["30", "29.97"]]) {
      const back = file.conform(from, to).conform(to, from);
      back.cues.forEach((c, i) => {
        assert.ok(Math.abs(c.inMs - file.cues[i].inMs) <= 1 && Math.abs(c.outMs - file.cues[i].outMs) <= 1, `${from} ${to} ${i}`);
      });
    }
    // 23.976 played at 25: every time times 24000/1001/25, to the
    // millisecond as asked.
    const sped = file.conform("23.976", 25, { rounding: "down" });
    sped.cues.forEach((c, i) => {
      const exact = (n) => (BigInt(n) * 24000n) / (1001n * 25n);
      assert.equal(BigInt(c.inMs), exact(file.cues[i].inMs));
    });
  }
});

test("snap: times on frames stay; a second snap changes nothing", () => {
  const file = subtitles.read(manyCues("vtt", 3000));
  for (const type of ["pal", "df", "film", "30"]) {
    const once = file.snap(type);
    assert.notEqual(once.toString(), file.toString(), type);
    assert.equal(once.snap(type).toString(), once.toString(), type);
    // On a frame, every rounding finds the same frame.
    for (const rounding of ["down", "up"]) assert.equal(once.snap(type, { rounding }).toString(), once.toString(), type);
    // Snap and the cue rows agree on the frame of every time: the frame
    // that a rounding finds is the one nearest the time snapped with it,
    // and a time on a frame keeps its frame under every rounding.
    const frames = (f, rounding) => f.cueLabels(type, { rounding }).map((r) => [r.start.count, r.end.count, r.duration.frames]);
    for (const rounding of ["nearest", "down", "up"]) {
      const rows = frames(file, rounding);
      assert.deepEqual(frames(file.snap(type, { rounding }), "nearest"), rows, `${type} ${rounding}`);
      assert.equal(rows.length, 3000);
    }
  }
  assert.throws(() => file.snap("irig"), SubtitleError);
});

test("arguments: refusals of the core as RangeErrors, wrong kinds as TypeErrors", () => {
  const file = subtitles.read(fixture("dot_variant.srt"));
  assert.throws(() => file.shift("1:2:3:4"), (e) => e instanceof RangeError && /^shift '1:2:3:4'/.test(e.message));
  assert.throws(() => file.shift(1.5), RangeError);
  assert.throws(() => file.shift(null), TypeError);
  // Past 64 bits: refused as any shift past what the file writes.
  assert.throws(() => file.shift(2n ** 70n), SubtitleError);
  assert.throws(() => file.shift(-(2n ** 70n)), SubtitleError);
  assert.throws(() => file.conform("0", 25), RangeError);
  assert.throws(() => file.conform(25, 24, { rounding: "sideways" }), RangeError);
  assert.throws(() => subtitles.read(42), TypeError);
  assert.ok(subtitles.read("") instanceof SubtitleFile);

  const captions = scc.read(fixture("drop_frame.scc"));
  assert.deepEqual(captions.shift(new Duration(30, "df")).toBytes(), captions.shift(30).toBytes());
  assert.deepEqual(captions.shift("00:00:01;00").toBytes(), captions.shift(30).toBytes());
  assert.equal(captions.shift(30).shift(-30).toString(), captions.toString());
  assert.throws(() => captions.shift(new Duration(25, "pal")), (e) => e instanceof SccError && /29\.97/.test(e.message));
  assert.throws(() => captions.shift("1:2"), RangeError);
  assert.throws(() => captions.shift(0.5), RangeError);
  assert.throws(() => captions.shift({}), TypeError);
  const ndf = captions.relabel("ndf");
  assert.equal(ndf.type, "ndf");
  assert.deepEqual(ndf.captions.map((c) => c.timecode.count), captions.captions.map((c) => c.timecode.count));
  assert.equal(ndf.relabel("df").toString(), captions.toString());
});

const cli = process.env.TCCONV_CLI;
// The tool has the commands where `subs check` of an empty file is no
// usage error.
const hasCommands = cli && ["subs", "scc"].every((kind) => spawnSync(cli, [kind, "check", "/dev/null"]).status !== 2);
const skip = hasCommands ? false : "set TCCONV_CLI to a tcconv tool with the subs and scc commands to compare with it";

// The tool on a file: exit status, bytes out, findings.
function tool(args, bytes, dir) {
  const path = join(dir, "file.txt");
  writeFileSync(path, bytes);
  const r = spawnSync(cli, [...args, path]);
  assert.notEqual(r.status, 2, `usage error: tcconv ${args.join(" ")}: ${r.stderr}`);
  const findings = [];
  const text = args[1] === "check" ? r.stdout.toString("utf8") : r.stderr.toString("utf8");
  for (const m of text.matchAll(/^(?:tcconv: \w+: )?.*?file\.txt:(\d+):(\d+): (.*)$/gm))
    findings.push({ line: Number(m[1]), column: Number(m[2]), reason: m[3] });
  return { status: r.status, bytes: args[1] === "check" ? new Uint8Array(0) : new Uint8Array(r.stdout), findings, stdout: r.stdout.toString("utf8") };
}

// Ours: the bytes, or the findings of a refusal.
function ours(run, Error) {
  try {
    return { status: 0, bytes: run().toBytes(), findings: [] };
  } catch (e) {
    if (!(e instanceof Error)) throw e;
    return { status: 1, bytes: new Uint8Array(0), findings: plain(e.findings) };
  }
}

test("each operation gives the tool's bytes and findings", { skip }, () => {
  const dir = mkdtempSync(join(tmpdir(), "tcconv-subs-"));
  try {
    const outcomes = [0, 0];
    const files = [
      ...[...SUBS, ...CAPTIONS].map((name) => [name, name.endsWith(".scc") ? "scc" : "subs", fixture(name)]),
      ...table.map((c) => [c.name, c.kind, new TextEncoder().encode(c.file)]),
      ["many cues", "subs", new TextEncoder().encode(manyCues("vtt", 200))],
    ];
    for (const [name, kind, bytes] of files) {
      const file = readKind(kind, bytes);
      const check = tool([kind, "check"], bytes, dir);
      assert.deepEqual(plain(file.check()), check.findings, `check ${name}`);
      const runs = kind === "scc"
        ? [
          // A label of another kind is a usage error of the tool's, a
          // RangeError here (tested above).
          ...[file.type === "df" ? "-00:00:01;00" : "-00:00:01:00"].map((by) => [["shift", "--by", by], () => file.shift(by)]),
          [["shift", "--by", "45"], () => file.shift(45)],
          [["shift", "--by", "-1000"], () => file.shift(-1000)],
          ...["df", "ndf"].map((to) => [["relabel", "--to", to], () => file.relabel(to)]),
        ]
        : [
          [["shift", "--by", "-1.5"], () => file.shift("-1.5")],
          [["shift", "--by", "00:59:00.001"], () => file.shift("00:59:00.001")],
          ...["nearest", "down", "up"].flatMap((rounding) => [
            [["conform", "--from-rate", "23.976", "--to-rate", "25", "--rounding", rounding], () => file.conform("23.976", "25", { rounding })],
            [["conform", "--from-rate", "25", "--to-rate", "24000/1001", "--rounding", rounding], () => file.conform(25, "24000/1001", { rounding })],
            ...["pal", "df", "film"].map((type) => [["snap", "--type", type, "--rounding", rounding], () => file.snap(type, { rounding })]),
          ]),
        ];
      if (kind === "subs") {
        for (const [type, rounding] of [["pal", "nearest"], ["df", "down"], ["film2398", "up"]]) {
          const r = spawnSync(cli, ["subs", "cues", "--type", type, "--rounding", rounding, "--json", join(dir, "file.txt")]);
          let mine;
          try {
            mine = file.cueLabels(type, { rounding });
          } catch (e) {
            if (!(e instanceof SubtitleError)) throw e;
            mine = e.rows;
          }
          const rows = mine.map((row) => ({ index: row.id, line: row.line, in: `${row.start}`, out: `${row.end}`, duration: `${row.duration}` }));
          assert.deepEqual(rows, JSON.parse(r.stdout.toString("utf8")), `subs cues --type ${type} ${name}`);
        }
      }
      for (const [args, run] of runs) {
        const theirs = tool([kind, ...args], bytes, dir);
        const mine = ours(run, kind === "scc" ? SccError : SubtitleError);
        delete theirs.stdout;
        assert.deepEqual(mine, theirs, `${kind} ${args.join(" ")} ${name}`);
        ++outcomes[mine.status];
      }
    }
    // Both kinds of answer were compared.
    assert.ok(outcomes[0] > 20 && outcomes[1] > 20, String(outcomes));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
