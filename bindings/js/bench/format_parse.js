// Format and parse at 29.97 drop frame through the package, JS strings in
// and out, against smpte-timecode in the same run. Reports each as a ratio
// of the peer's time to ours (higher is better for the package): absolute
// times on a shared machine say little, ratios in one run say more.
//
//   node bench/format_parse.js [--rounds N] [--json]
import { createRequire } from "node:module";

import {
  TC_FULL,
  TC_SEPARATORS,
  TC_TYPE_DF,
  Timecode,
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

// Both sides must agree before their speed means anything.
for (let i = 0; i < N; i += 997) {
  const peer = PeerTimecode(counts[i], 29.97, true);
  if (peer.toString() !== labels[i] || PeerTimecode(labels[i], 29.97, true).frameCount !== counts[i])
    throw new Error(`peer disagrees at count ${counts[i]}: ${peer.toString()} vs ${labels[i]}`);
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
};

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
const ns = Object.fromEntries(Object.entries(times).map(([k, v]) => [k, (median(v) * 1e6) / N]));

const ratios = {
  "format, tc2String": ns["peer format"] / ns["format, tc2String"],
  "parse, tc2Frame": ns["peer parse"] / ns["parse, tc2Frame"],
  "format, Timecode": ns["peer format"] / ns["format, Timecode"],
  "parse, strict Timecode.parse": ns["peer parse"] / ns["parse, strict Timecode.parse"],
};
if (json) {
  console.log(JSON.stringify({ nsPerCall: ns, ratios, sink }));
} else {
  for (const [name, v] of Object.entries(ns)) console.log(`${name.padEnd(30)} ${v.toFixed(1)} ns/call`);
  for (const [name, v] of Object.entries(ratios))
    console.log(`${name.padEnd(30)} ${v.toFixed(2)}x faster than smpte-timecode`);
}
