// The WebAssembly build against the native library: byte for byte over
// every count of a day for each type with a count, and on random type
// words, counts and texts for all eight calls.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as tc from "../src/index.js";
import { hexArg, hexOf, runNative } from "../harness/native.js";

const COUNT_TYPES = [
  tc.TC_TYPE_FILM, tc.TC_TYPE_NDF, tc.TC_TYPE_DF, tc.TC_TYPE_PAL, tc.TC_TYPE_PAL_720P,
  tc.TC_TYPE_DF_720P, tc.TC_TYPE_DF_720P_B, tc.TC_TYPE_NDF_720P, tc.TC_TYPE_HUNDREDTHS,
  tc.TC_TYPE_FILM_2398, tc.TC_TYPE_FILM_2398_DF,
];
const ALL_CODES = [0, ...COUNT_TYPES, tc.TC_TYPE_IRIG];

// Full, short, full with suffix, BCD; the first is also read back.
const DAY_FORMS = [
  tc.TC_FULL | tc.TC_SEPARATORS,
  tc.TC_SEPARATORS,
  tc.TC_FULL | tc.TC_SEPARATORS | tc.TC_SUFFIX,
  tc.TC_FMT_BCD,
];
const CHUNK = 65536;

// FNV-1a over the bytes that the driver hashes: each text and its NUL, or
// the 4 bytes of a binary form, and the result of reading the first back.
function fnvText(h, s) {
  for (let i = 0; i < s.length; ++i) h = Math.imul(h ^ s.charCodeAt(i), 16777619);
  return Math.imul(h, 16777619);
}
function fnvBytes(h, bytes) {
  for (let i = 0; i < 4; ++i) h = Math.imul(h ^ bytes[i], 16777619);
  return h;
}
function fnvInt(h, v) {
  for (let i = 0; i < 4; ++i) h = Math.imul(h ^ ((v >>> (8 * i)) & 0xff), 16777619);
  return h;
}

function dayHashes(code) {
  const day = tc.tc2Maximum(code) + 1;
  const hashes = [];
  const words = DAY_FORMS.map((f) => (code | f) >>> 0);
  const text = words.map((w) => (w & tc.TC_FMT_MASK) !== tc.TC_FMT_BCD);
  let h = 2166136261 | 0;
  for (let count = 0; count < day; ++count) {
    for (let i = 0; i < words.length; ++i) {
      const out = tc.tc2String(count, words[i]);
      h = text[i] ? fnvText(h, out) : fnvBytes(h, out);
      if (i === 0) h = fnvInt(h, tc.tc2Frame(out, words[i]));
    }
    if ((count + 1) % CHUNK === 0 || count + 1 === day) {
      hashes.push(String(h >>> 0));
      h = 2166136261 | 0;
    }
  }
  return hashes;
}

// The first count of a chunk whose outputs differ, with both sides.
function firstDifference(code, chunk) {
  const day = tc.tc2Maximum(code) + 1;
  const commands = [];
  const ours = [];
  for (let count = chunk * CHUNK; count < Math.min(day, (chunk + 1) * CHUNK); ++count)
    for (const form of DAY_FORMS) {
      commands.push(`S ${count} ${(code | form) >>> 0} 0`);
      ours.push([count, form, hexOf(tc.tc2String(count, code | form))]);
    }
  const theirs = runNative(commands);
  const i = ours.findIndex((o, k) => o[2] !== theirs[k]);
  return i < 0 ? "only in the read-back" : `count ${ours[i][0]} form 0x${ours[i][1].toString(16)}: wasm ${ours[i][2]}, native ${theirs[i]}`;
}

test("every count of a day, written full, short, with suffix and as BCD, and read back", () => {
  const flags = DAY_FORMS.map((f) => f >>> 0).join(",");
  const native = runNative(COUNT_TYPES.map((code) => `D ${code} ${flags} ${CHUNK}`));
  let at = 0;
  for (const code of COUNT_TYPES) {
    const ours = dayHashes(code);
    const theirs = native.slice(at, at + ours.length);
    at += ours.length;
    const chunk = ours.findIndex((h, i) => h !== theirs[i]);
    if (chunk >= 0)
      assert.fail(`${tc.tctype2String(code)}: ${firstDifference(code, chunk)}`);
  }
  assert.equal(at, native.length);
});

// A small deterministic generator, so a failure names a reproducible seed.
function generator(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  return { next, int, pick };
}

const FLAG_BITS = [
  tc.TC_REVERSE, tc.TC_EXTENDED, tc.TC_SEPARATORS, tc.TC_FULL, tc.TC_SUFFIX, tc.TC_COLONS,
  tc.TC_BCD_DROP_BIT, tc.TC_BCD_COLOR_BIT, tc.TC_FRAME_PAIRS, tc.TC_FIELDS,
  tc.TC_PACKED_SHIFTED, tc.TC_PACKED_MERGE,
];
const SELECTORS = [0, tc.TC_FMT_TEXT, tc.TC_FMT_BCD, tc.TC_FMT_BYTES, tc.TC_FMT_PACKED];

function randomWord(g) {
  if (g.next() < 0.1) return g.int(2 ** 32);
  let word = g.next() < 0.9 ? g.pick(ALL_CODES) : g.int(256);
  word |= g.next() < 0.9 ? g.pick(SELECTORS) : g.int(16) << 8;
  for (const bit of FLAG_BITS) if (g.next() < 0.25) word |= bit;
  if (g.next() < 0.2) word |= g.int(16) << 24;
  return word >>> 0;
}

function randomCount(g, word) {
  const r = g.next();
  if (r < 0.1) return g.int(2 ** 32);
  const max = tc.tc2Maximum(word);
  if (r < 0.2) return Math.max(0, max + g.int(5) - 2);
  return g.int(Math.max(1, 2 * (max + 1)));
}

// Characters of one byte each, as a C caller passes them; a wider one is
// refused before the call (the hostile-argument suite).
const TEXT_CHARS = "0123456789012345678901234567890123456789:;.-_+^ FNDPpdnItfx/\t\x7fé\u0080\u00ff";

function randomText(g, word) {
  const r = g.next();
  if (r < 0.5) {
    // A written label with a few characters changed.
    let s = tc.tc2String(randomCount(g, word) % 2 ** 31, (word & ~tc.TC_FMT_MASK) >>> 0);
    const chars = [...s];
    for (let k = g.int(3); k > 0 && chars.length; --k) chars[g.int(chars.length)] = g.pick(TEXT_CHARS);
    return chars.join("");
  }
  let s = "";
  for (let n = g.int(18); n > 0; --n) s += g.pick(TEXT_CHARS);
  return s;
}

const randomBytes = (g) => Uint8Array.of(g.int(256), g.int(256), g.int(256), g.int(256));
const wordBytes = (w) => Uint8Array.of(w & 0xff, (w >>> 8) & 0xff, (w >>> 16) & 0xff, w >>> 24);

// Each case: a native command and the JS result written as the driver
// writes it.
function cases(g) {
  const word = randomWord(g);
  const out = [];
  const fmt = (word & tc.TC_FMT_MASK) >>> 0;
  const count = randomCount(g, word);
  const previous = g.int(2 ** 32);
  const written = tc.tc2String(count, word, previous);
  out.push([`S ${count} ${word} ${previous}`,
    typeof written === "number" ? hexOf(wordBytes(written)) : hexOf(written)]);

  let input;
  let hex;
  if (fmt === tc.TC_FMT_BCD || fmt === tc.TC_FMT_BYTES) {
    input = g.next() < 0.5 ? randomBytes(g) : tc.tc2String(randomCount(g, word), word);
    hex = hexOf(input);
  } else if (fmt === tc.TC_FMT_PACKED) {
    input = g.next() < 0.5 ? g.int(2 ** 32) : tc.tc2String(randomCount(g, word), word);
    hex = hexOf(wordBytes(input));
  } else {
    input = randomText(g, word);
    hex = hexArg(input);
  }
  const before = typeof input === "object" ? hexOf(input) : null;
  const frame = tc.tc2Frame(input, word);
  if (before !== null) assert.equal(hexOf(input), before, "tc2Frame changed its input");
  out.push([`F ${word} ${hex}`, frame]);

  out.push([`M ${word}`, String(tc.tc2Maximum(word))]);
  const signed = g.next() < 0.5 ? g.int(2 ** 32) - 2 ** 31 : g.int(20_000_000) - 10_000_000;
  out.push([`R ${signed} ${word}`, String(tc.tc2Range(signed, word))]);
  out.push([`N ${word}`, hexOf(tc.tctype2String(word))]);

  let digits = "";
  for (let n = g.int(16); n > 0; --n) digits += g.pick("0123456789012345678901234567:x ;é\x80");
  out.push([`A ${word} ${hexArg(digits)}`, hexOf(tc.tc2AddColons(digits, word))]);

  const bits = g.int(2 ** 32);
  out.push([`U ${bits} ${word}`, hexOf(tc.ub2String(bits, word))]);
  let ub = g.next() < 0.3 ? "0x" : "";
  for (let n = g.int(12); n > 0; --n) ub += g.pick("0123456789abcdefABCDEFxX: gé");
  const value = tc.ub2Value(ub, word);
  out.push([`V ${word} ${hexArg(ub)}`, `${value} ${value}`]);
  return out;
}

test("random type words, counts and texts give the same results in all eight calls", () => {
  const seed = Number(process.env.TCCONV_SEED ?? 20240611);
  const g = generator(seed);
  const all = [];
  for (let i = 0; i < 20000; ++i) all.push(...cases(g));
  const native = runNative(all.map(([command]) => command));
  assert.equal(native.length, all.length);
  for (let i = 0; i < all.length; ++i) {
    const [command, ours] = all[i];
    if (command[0] === "F") {
      // The result, and the count stored: the same as the result, or
      // 0xFFFFFFFF for a type without a count.
      const expected = `${ours} ${ours >>> 0}`;
      if (native[i] !== expected) assert.fail(`seed ${seed}: ${command}: wasm ${expected}, native ${native[i]}`);
    } else if (native[i] !== ours) {
      assert.fail(`seed ${seed}: ${command}: wasm ${ours}, native ${native[i]}`);
    }
  }
});
