// Format and parse at 29.97 drop frame through the package, JS strings in
// and out, against smpte-timecode in the same run, and the column calls
// against a loop of the one-label calls that builds the same array with
// the same strictness: the strict parseMany against a loop of the strict
// Timecode.parse, the lenient one against a loop of tc2Frame (which reads
// leniently), durations against a loop of Duration.parse.
// Reports each as a ratio of the slower time to ours (higher is better
// for the package): absolute times on a shared machine say little, ratios
// in one run say more.
//
//   node bench/format_parse.js [--rounds N] [--json]
import { createRequire } from "node:module";

import {
  Duration,
  TC_FULL,
  TC_SEPARATORS,
  TC_TYPE_DF,
  Timecode,
  formatMany,
  parseMany,
  tc2Frame,
  tc2String,
} from "../src/index.js";

const require = createRequire(import.meta.url);
const PeerTimecode = require("smpte-timecode");

const args = process.argv.slice(2);
const rounds = Number(args[args.indexOf("--rounds") + 1]) || 7;
const json = args.includes("--json");

// Counts spread over the whole day, and their labels.
const N = 200_000;
const DAY = 2589408;
const counts = Array.from({ length: N }, (_, i) => Math.floor((i * DAY) / N));
const FULL = TC_TYPE_DF | TC_FULL | TC_SEPARATORS;
const labels = counts.map((c) => tc2String(c, FULL));

const countColumn = Uint32Array.from(counts);

// The strict parse as a program calls it: 8,192 labels spread over the
// day, the type given by its name, read in passes over the same labels.
const SPREAD = 8192;
const spread = Array.from({ length: SPREAD }, (_, i) => tc2String(Math.floor((i * DAY) / SPREAD), FULL));
const PASSES = Math.round(N / SPREAD);

// Both sides must agree before their speed means anything.
for (let i = 0; i < N; i += 997) {
  const peer = PeerTimecode(counts[i], 29.97, true);
  if (peer.toString() !== labels[i] || PeerTimecode(labels[i], 29.97, true).frameCount !== counts[i])
    throw new Error(`peer disagrees at count ${counts[i]}: ${peer.toString()} vs ${labels[i]}`);
}

// Durations of either sign and past the day, and their labels.
const frames = counts.map((c, i) => (i % 2 ? -1 : 1) * (c + (i % 3) * DAY));
const durationLabels = frames.map((f) => new Duration(f, TC_TYPE_DF).format());

{
  const durations = parseMany(durationLabels, TC_TYPE_DF, { duration: true });
  for (let i = 0; i < N; ++i)
    if (durations[i] !== frames[i]) throw new Error(`the duration column disagrees at ${durationLabels[i]}`);
  const written = formatMany(countColumn, TC_TYPE_DF);
  const read = parseMany(labels, TC_TYPE_DF);
  for (let i = 0; i < N; ++i)
    if (written[i] !== labels[i] || read[i] !== counts[i])
      throw new Error(`the columns disagree at count ${counts[i]}: ${written[i]}, ${read[i]}`);
}

const cases = {
  "format, tc2String": () => {
    let n = 0;
    for (let i = 0; i < N; ++i) n += tc2String(counts[i], FULL).charCodeAt(10);
    return n;
  },
  "parse, tc2Frame": () => {
    let n = 0;
    for (let i = 0; i < N; ++i) n += tc2Frame(labels[i], TC_TYPE_DF);
    return n;
  },
  "format, Timecode": () => {
    let n = 0;
    for (let i = 0; i < N; ++i) n += new Timecode(counts[i], TC_TYPE_DF).toString().charCodeAt(10);
    return n;
  },
  "parse, strict Timecode.parse": () => {
    let n = 0;
    for (let i = 0; i < N; ++i) n += Timecode.parse(labels[i], TC_TYPE_DF).count;
    return n;
  },
  "parse, strict Timecode.parse, type by name, 8,192 labels": () => {
    let n = 0;
    for (let p = 0; p < PASSES; ++p)
      for (let i = 0; i < SPREAD; ++i) n += Timecode.parse(spread[i], "df").count;
    return n;
  },
  "format, tc2String into an array": () => {
    const out = [];
    for (let i = 0; i < N; ++i) out.push(tc2String(counts[i], FULL));
    return out.length;
  },
  "format, formatMany": () => formatMany(countColumn, TC_TYPE_DF).length,
  "parse, tc2Frame into an Int32Array": () => {
    const out = new Int32Array(N);
    for (let i = 0; i < N; ++i) out[i] = tc2Frame(labels[i], TC_TYPE_DF);
    return out[N - 1];
  },
  "parse, strict Timecode.parse into an Int32Array": () => {
    const out = new Int32Array(N);
    for (let i = 0; i < N; ++i) out[i] = Timecode.parse(labels[i], TC_TYPE_DF).count;
    return out[N - 1];
  },
  "parse, parseMany": () => parseMany(labels, TC_TYPE_DF)[N - 1],
  "parse, lenient parseMany": () => parseMany(labels, TC_TYPE_DF, { strict: false })[N - 1],
  "parse, Duration.parse into a Float64Array": () => {
    const out = new Float64Array(N);
    for (let i = 0; i < N; ++i) out[i] = Duration.parse(durationLabels[i], TC_TYPE_DF).frames;
    return out[N - 1];
  },
  "parse, parseMany of durations": () => parseMany(durationLabels, TC_TYPE_DF, { duration: true })[N - 1],
  "peer format": () => {
    let n = 0;
    for (let i = 0; i < N; ++i) n += PeerTimecode(counts[i], 29.97, true).toString().charCodeAt(10);
    return n;
  },
  "peer parse": () => {
    let n = 0;
    for (let i = 0; i < N; ++i) n += PeerTimecode(labels[i], 29.97, true).frameCount;
    return n;
  },
  "peer parse, 8,192 labels": () => {
    let n = 0;
    for (let p = 0; p < PASSES; ++p)
      for (let i = 0; i < SPREAD; ++i) n += PeerTimecode(spread[i], 29.97, true).frameCount;
    return n;
  },
};
// The work of a case, in labels.
const perCase = (name) => (name.includes("8,192") ? PASSES * SPREAD : N);

// Rounds interleave every case, so drift in machine load hits all alike;
// the median of each case's rounds is kept.
const times = Object.fromEntries(Object.keys(cases).map((k) => [k, []]));
let sink = 0;
for (const run of Object.values(cases)) sink += run(); // warm-up
for (let r = 0; r < rounds; ++r)
  for (const [name, run] of Object.entries(cases)) {
    const t = performance.now();
    sink += run();
    times[name].push(performance.now() - t);
  }
const median = (xs) => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
const ns = Object.fromEntries(Object.entries(times).map(([k, v]) => [k, (median(v) * 1e6) / perCase(k)]));

const PEER = "faster than smpte-timecode";
const ratios = {
  "format, tc2String": [ns["peer format"] / ns["format, tc2String"], PEER],
  "parse, tc2Frame": [ns["peer parse"] / ns["parse, tc2Frame"], PEER],
  "format, Timecode": [ns["peer format"] / ns["format, Timecode"], PEER],
  "parse, strict Timecode.parse": [ns["peer parse"] / ns["parse, strict Timecode.parse"], PEER],
  "parse, strict Timecode.parse, type by name, 8,192 labels":
    [ns["peer parse, 8,192 labels"] / ns["parse, strict Timecode.parse, type by name, 8,192 labels"], PEER],
  "format, formatMany": [ns["format, tc2String into an array"] / ns["format, formatMany"],
    "faster than a loop of tc2String into an array"],
  "format, formatMany against the loop that keeps no label":
    [ns["format, tc2String"] / ns["format, formatMany"], "faster than a loop of tc2String"],
  "parse, parseMany (strict)": [ns["parse, strict Timecode.parse into an Int32Array"] / ns["parse, parseMany"],
    "faster than a loop of the strict Timecode.parse into an Int32Array"],
  "parse, lenient parseMany": [ns["parse, tc2Frame into an Int32Array"] / ns["parse, lenient parseMany"],
    "faster than a loop of tc2Frame (lenient) into an Int32Array"],
  "parse, parseMany (strict) against the lenient loop":
    [ns["parse, tc2Frame into an Int32Array"] / ns["parse, parseMany"],
      "faster than a loop of tc2Frame (lenient) into an Int32Array"],
  "parse, parseMany of durations": [ns["parse, Duration.parse into a Float64Array"] / ns["parse, parseMany of durations"],
    "faster than a loop of Duration.parse into a Float64Array"],
};
if (json) {
  const plain = Object.fromEntries(Object.entries(ratios).map(([k, [v]]) => [k, v]));
  console.log(JSON.stringify({ nsPerLabel: ns, ratios: plain, sink }));
} else {
  const width = Math.max(...Object.keys(ns).map((k) => k.length), ...Object.keys(ratios).map((k) => k.length));
  for (const [name, v] of Object.entries(ns)) console.log(`${name.padEnd(width)} ${v.toFixed(1)} ns/label`);
  for (const [name, [v, than]] of Object.entries(ratios)) console.log(`${name.padEnd(width)} ${v.toFixed(2)}x ${than}`);
}
