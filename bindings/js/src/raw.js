// The eight calls of the library, run in its WebAssembly build, with JS
// types: numbers for counts and type words, strings for text, 4-byte
// Uint8Arrays for the BCD and byte forms and a number for the packed form;
// and, for the value layer, the value calls of the C++ core that the
// module exports beside them.
//
// Every call copies its input into fixed scratch buffers of the module,
// calls the C function with pointers into them and copies the result out,
// so no call can reach memory outside the module's own buffers, and no
// buffer that a caller passes in is ever modified. Every argument is read
// into values the call owns before the first byte of scratch memory is
// written, and no user code (a getter, a Proxy trap, valueOf) runs after
// that: a call that re-enters the module from an argument cannot change
// what the module reads.
import * as C from "./constants.js";
import { lib } from "./instance.js";

// Scratch layout above __heap_base. tc2AddColons copies its whole input and
// writes n + (n - 1) / 2 + 1 bytes, so its input is capped at IN_SIZE - 1
// bytes and OUT_SIZE holds its longest output; the other readers look at
// no more than 15 characters.
const IN_SIZE = 8192;
const OUT_SIZE = 12304;
const base = (lib.__heap_base.value + 15) & ~15;
const IN = base;
const OUT = IN + IN_SIZE;
const COUNT = OUT + OUT_SIZE;
// The value calls' outputs: a reason (room for one that lists the
// choices of a type), a record of a type's facts, four 64-bit numbers
// (rates in, seconds out) and two more for a rate given to a clock-time
// call.
// Their sizes, and the offsets of the facts record, are the module's own
// (tcv_layout).
const REASON = COUNT + 16;
const REASON_SIZE = lib.tcv_layout(0);
const LIST_REASON_SIZE = lib.tcv_layout(1);
const FACTS = REASON + LIST_REASON_SIZE;
const FACTS_SIZE = (lib.tcv_layout(2) + 7) & ~7;
const FACT_AT = Array.from({ length: 12 }, (_, k) => FACTS + lib.tcv_layout(3 + k));
const WIDE = FACTS + FACTS_SIZE;
const RATE = WIDE + 32;
// Two 64-bit numbers out of a duration or range call: frames, or a
// range's start and frames, or a quotient and remainder.
const PAIR = RATE + 16;
// The column calls' chunk: its counts (in for formatting, out for
// reading), the offset and size of each text read, and the texts: the
// labels written, each with its '\n', or the texts to read, each at a
// 4-byte boundary.
export const CHUNK = 4096;
const COLUMN_COUNTS = PAIR + 16;
const COLUMN_SPANS = COLUMN_COUNTS + 4 * CHUNK;
const COLUMN_TEXT = COLUMN_SPANS + 8 * CHUNK;
const COLUMN_TEXT_SIZE = 65536;
// The frames of a chunk of durations read.
const COLUMN_FRAMES = COLUMN_TEXT + COLUMN_TEXT_SIZE;
const END = COLUMN_FRAMES + 8 * CHUNK;
{
  const page = 65536;
  const have = lib.memory.buffer.byteLength;
  if (have < END) lib.memory.grow(Math.ceil((END - have) / page));
}
// The calls and the selectors as constants of this module, which the
// engine reads faster than properties of the exports or of a namespace.
const {
  tc2String: wasmTc2String,
  tc2Frame: wasmTc2Frame,
  tcv_parse: wasmParse,
  tcv_parse_lenient: wasmParseLenient,
  tcv_format: wasmFormat,
  tcv_format_many: wasmFormatMany,
  tcv_parse_many: wasmParseMany,
  tcv_duration_parse_many: wasmDurationParseMany,
} = lib;
const FMT_MASK = C.TC_FMT_MASK;
const FMT_BCD = C.TC_FMT_BCD;
const FMT_BYTES = C.TC_FMT_BYTES;
const FMT_PACKED = C.TC_FMT_PACKED;
// Only the edit-list calls grow the memory (their malloc), and each
// renews these views after it with renewViews.
let heap = new Uint8Array(lib.memory.buffer);
let heap32 = new DataView(lib.memory.buffer);

// A 32-bit word from a JS number: any integer that fits 32 bits as signed
// or unsigned, because OR-ing the TC_ constants in JS gives a negative
// number once TC_PACKED_MERGE or another top bit is set.
// Only a number is read: an object is never converted, so that no
// valueOf runs.
export function toWord(value, name) {
  if (typeof value !== "number")
    throw new TypeError(`${name} must be a number, got ${describe(value)}`);
  // The common case first: a non-negative integer below 2^32.
  if (value >>> 0 === value) return value;
  if (!Number.isInteger(value) || value < -0x80000000 || value > 0xffffffff)
    throw new RangeError(
      `${name} must be an integer that fits 32 bits, got ${value}`,
    );
  return value >>> 0;
}

// The getters of every typed array, taken once: called on a value they
// read its internal slots, so neither a subclass's own `length` nor a
// Proxy's trap is asked, and a typed array of another realm (an iframe,
// a vm context) answers as one of this realm does. The tag is undefined
// for anything but a typed array.
const typedArrayPrototype = Object.getPrototypeOf(Uint8Array.prototype);
const intrinsic = (key) => Object.getOwnPropertyDescriptor(typedArrayPrototype, key).get;
const tagGetter = intrinsic(Symbol.toStringTag);
const byteLengthGetter = intrinsic("byteLength");
const apply = Reflect.apply;
const typedArrayTag = (value) => apply(tagGetter, value, []);
export const isTypedArray = (value) => typedArrayTag(value) !== undefined;
export { typedArrayTag };
// The number of items of a typed array, from its internal slot.
const lengthGetter = intrinsic("length");
export const typedLength = (value) => apply(lengthGetter, value, []);

// A value as an error message names it. It runs no user code for a
// primitive or a typed array; for another object it asks the prototype's
// constructor for its name, and falls back to "an object" if that throws.
export function describe(value) {
  if (value === null) return "null";
  if (value === undefined) return "undefined";
  if (typeof value === "string") return "a string";
  if (typeof value === "symbol") return "a symbol";
  if (typeof value === "bigint") return `bigint ${value}n`;
  if (typeof value !== "object" && typeof value !== "function")
    return `${typeof value} ${String(value)}`;
  const tag = typedArrayTag(value);
  if (tag !== undefined) return `${tag[0] === "I" ? "an" : "a"} ${tag}`;
  try {
    if (Array.isArray(value)) return "an array";
    if (typeof value === "function") return "a function";
    const proto = Object.getPrototypeOf(value);
    const ctor = proto === null ? undefined : Object.getOwnPropertyDescriptor(proto, "constructor");
    const name = ctor && typeof ctor.value === "function" ? ctor.value.name : "";
    if (typeof name !== "string" || name === "") return "an object";
    // Not a typed array, yet it inherits from one: a Proxy over a typed
    // array, or an object made from its prototype.
    if (typedArrayPrototype.isPrototypeOf(value))
      return `an object that only looks like a ${name} (a Proxy or an object of its prototype)`;
    return `${/^[AEIOU]/.test(name) ? "an" : "a"} ${name}`;
  } catch {
    return "an object";
  }
}

function requireString(value, name) {
  if (typeof value !== "string")
    throw new TypeError(`${name} must be a string, got ${describe(value)}`);
}

// Writes the text and a NUL at IN, one byte per character: the library's
// texts are bytes, and a JS character from U+0000 to U+00FF is that byte,
// as a C caller's byte, so what tc2AddColons copies comes back unchanged.
// A character above U+00FF is no byte a C caller could pass: anywhere in
// the text, `name` given, it is a RangeError; with no name (the value
// layer's lenient reader) it is written as 0xFF, a byte that ends a
// timecode and is no hex digit. Returns the number of bytes written, at
// most `capacity`.
function writeText(text, capacity, name) {
  const length = text.length;
  const n = length < capacity ? length : capacity;
  if (n === length && n <= SHORT_TEXT && writeShort(text, n, IN) <= 0xff) return n;
  if (name !== undefined) requireBytes(text, name);
  const h = heap;
  for (let i = 0; i < n; ++i) {
    const c = text.charCodeAt(i);
    h[IN + i] = c > 0xff ? 0xff : c;
  }
  h[IN + n] = 0;
  return n;
}

// Refuses a text that holds a character above U+00FF, naming the first.
function requireBytes(text, name) {
  for (let i = 0, n = text.length; i < n; ++i) {
    const c = text.charCodeAt(i);
    if (c > 0xff)
      throw new RangeError(
        `${name} holds a character outside 8 bits: U+${c.toString(16).toUpperCase().padStart(4, "0")} at ${i}`,
      );
  }
}

// A timecode is short: up to SHORT_TEXT characters are written four to a
// 32-bit store at `to` (a multiple of 4), a NUL after them, which costs
// less than a store per byte. Returns the largest character code; above
// 0xFF what was written is wrong and the caller writes the text again its
// slower way.
const SHORT_TEXT = 15;
let words = new Uint32Array(lib.memory.buffer);

function writeShort(text, n, to) {
  if (n !== 11) return writeShortLoop(text, n, to);
  // HH:MM:SS?FF, the usual label, in straight-line code that the engine
  // inlines into the readers.
  const w = words;
  const at = to >>> 2;
  const c0 = text.charCodeAt(0), c1 = text.charCodeAt(1), c2 = text.charCodeAt(2);
  const c3 = text.charCodeAt(3), c4 = text.charCodeAt(4), c5 = text.charCodeAt(5);
  const c6 = text.charCodeAt(6), c7 = text.charCodeAt(7), c8 = text.charCodeAt(8);
  const c9 = text.charCodeAt(9), c10 = text.charCodeAt(10);
  w[at] = c0 | (c1 << 8) | (c2 << 16) | (c3 << 24);
  w[at + 1] = c4 | (c5 << 8) | (c6 << 16) | (c7 << 24);
  w[at + 2] = c8 | (c9 << 8) | (c10 << 16);
  return c0 | c1 | c2 | c3 | c4 | c5 | c6 | c7 | c8 | c9 | c10;
}

function writeShortLoop(text, n, to) {
  const w = words;
  let at = to >>> 2;
  let or = 0;
  let k = 0;
  for (; k + 4 <= n; k += 4) {
    const a = text.charCodeAt(k);
    const b = text.charCodeAt(k + 1);
    const c = text.charCodeAt(k + 2);
    const d = text.charCodeAt(k + 3);
    or |= a | b | c | d;
    w[at++] = a | (b << 8) | (c << 16) | (d << 24);
  }
  // The last word holds the rest and, in its upper bytes, the NUL.
  let last = 0;
  for (let shift = 0; k < n; ++k, shift += 8) {
    const c = text.charCodeAt(k);
    or |= c;
    last |= c << shift;
  }
  w[at] = last;
  return or;
}

// A text read at most `capacity` bytes; the readers of tc2Frame and
// ub2Value stop well inside that, so the cut never changes their result.
const READ_CAPACITY = 64;

// The NUL-terminated text at `at`, one character per byte. Timecodes are
// short texts, built with one String.fromCharCode call of fixed arity for
// the usual lengths: building them a character at a time costs several
// times more.
function readText(at) {
  const h = heap;
  let end = at;
  while (h[end] !== 0) ++end;
  return textOf(at, end);
}

// The text of the bytes from `at` to `end`.
function textOf(at, end) {
  const h = heap;
  const f = String.fromCharCode;
  switch (end - at) {
    case 0:
      return "";
    case 8:
      return f(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5],
        h[at + 6], h[at + 7]);
    case 11:
      return f(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5],
        h[at + 6], h[at + 7], h[at + 8], h[at + 9], h[at + 10]);
    case 13:
      return f(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5],
        h[at + 6], h[at + 7], h[at + 8], h[at + 9], h[at + 10], h[at + 11],
        h[at + 12]);
    default: {
      let s = "";
      for (let i = at; i < end; i += 4096)
        s += f.apply(null, h.subarray(i, Math.min(end, i + 4096)));
      return s;
    }
  }
}

// The four bytes of a Uint8Array of this or another realm as one word,
// byte 0 lowest, read through the array's real byte length: a subclass's
// `length` and a Proxy are never asked (a Proxy is no Uint8Array). The
// element reads of a real typed array run no user code.
export function ownBytes(value, name) {
  if (typedArrayTag(value) !== "Uint8Array")
    throw new TypeError(
      `${name} must be a Uint8Array of 4 bytes, got ${describe(value)}`,
    );
  const size = apply(byteLengthGetter, value, []);
  if (size !== 4) throw new RangeError(`${name} must hold 4 bytes, got ${size}`);
  return (value[0] | (value[1] << 8) | (value[2] << 16) | (value[3] << 24)) >>> 0;
}

// Writes four bytes read by ownBytes at IN.
const writeBytes = (word) => heap32.setUint32(IN, word, true);

export function tc2Maximum(tctype) {
  return lib.tc2Maximum(toWord(tctype, "tctype"));
}

// The count is the C call's signed 32-bit count; one outside it is
// refused with the core's reason, never wrapped into 32 bits.
export function tc2Range(count, tctype) {
  const t = toWord(tctype, "tctype");
  if (typeof count !== "number" || (count | 0) !== count) count = int32Count(count);
  return lib.tc2Range(count, t);
}

function int32Count(count) {
  if (typeof count !== "number")
    throw new TypeError(`count must be a number, got ${describe(count)}`);
  if (!Number.isInteger(count)) throw new RangeError(`count must be an integer, got ${count}`);
  if (Math.abs(count) >= 2 ** 63)
    throw new RangeError(`count must be an integer that fits 64 bits, got ${count}`);
  lib.tcv_int32_reason(BigInt(count), REASON, REASON_SIZE);
  throw new RangeError(readText(REASON));
}

export function tctype2String(tctype) {
  lib.tctype2String(toWord(tctype, "tctype"), OUT);
  return readText(OUT);
}

// Text for the text form, a new 4-byte Uint8Array for the BCD and byte
// forms, a number for the packed form. `previous` is the packed word whose
// outside bits TC_PACKED_MERGE keeps.
export function tc2String(count, tctype, previous = 0) {
  // The usual call, a text label of a count and word that are already
  // 32-bit words, stays small enough for the engine to inline it into
  // the caller; every other call takes the full path. Only numbers are
  // shifted, so no object's valueOf runs.
  if (typeof count !== "number" || typeof tctype !== "number" || count >>> 0 !== count ||
      tctype >>> 0 !== tctype || previous !== 0 || !isTextForm(tctype))
    return tc2StringOfAnyForm(count, tctype, previous);
  // The writer puts 1 to 13 characters and a NUL and nothing after it,
  // so a NUL where this mark stood ends a full label of 11 characters,
  // the common case, read without a scan for its end.
  const h = heap;
  h[OUT + 11] = 0xff;
  wasmTc2String(count, tctype, OUT);
  if (h[OUT + 11] === 0 && h[OUT + 10] !== 0)
    return String.fromCharCode(h[OUT], h[OUT + 1], h[OUT + 2], h[OUT + 3], h[OUT + 4],
      h[OUT + 5], h[OUT + 6], h[OUT + 7], h[OUT + 8], h[OUT + 9], h[OUT + 10]);
  return readText(OUT);
}

function isTextForm(word) {
  const selector = word & FMT_MASK;
  return selector !== FMT_BCD && selector !== FMT_BYTES && selector !== FMT_PACKED;
}

function tc2StringOfAnyForm(count, tctype, previous) {
  const c = toWord(count, "count");
  const t = toWord(tctype, "tctype");
  const p = previous === 0 ? 0 : toWord(previous, "previous");
  const selector = t & FMT_MASK;
  if (selector === FMT_PACKED) {
    heap32.setUint32(OUT, p, true);
    wasmTc2String(c, t, OUT);
    return heap32.getUint32(OUT, true);
  }
  wasmTc2String(c, t, OUT);
  if (selector === FMT_BCD || selector === FMT_BYTES) return heap.slice(OUT, OUT + 4);
  return readText(OUT);
}

// The count, or -1 for a type without a count. The input is a string for
// the text form, a 4-byte Uint8Array for the BCD and byte forms (left
// unchanged: the library's masked write-back lands in the scratch copy),
// a number for the packed form.
export function tc2Frame(input, tctype) {
  const t = typeof tctype === "number" && tctype >>> 0 === tctype ? tctype : toWord(tctype, "tctype");
  if (isTextForm(t)) {
    requireString(input, "input");
    writeText(input, READ_CAPACITY, "input");
  } else if ((t & FMT_MASK) === FMT_PACKED) {
    heap32.setUint32(IN, toWord(input, "input"), true);
  } else {
    writeBytes(ownBytes(input, "input"));
  }
  return wasmTc2Frame(IN, t, COUNT);
}

// The digits, one byte per character (U+0000-U+00FF), at most
// IN_SIZE - 1 of them.
export function tc2AddColons(digits, tctype) {
  requireString(digits, "digits");
  const t = toWord(tctype, "tctype");
  if (digits.length > IN_SIZE - 1)
    throw new RangeError(`digits must be at most ${IN_SIZE - 1} characters, got ${digits.length}`);
  writeText(digits, IN_SIZE - 1, "digits");
  lib.tc2AddColons(OUT, IN, t);
  return readText(OUT);
}

export function ub2String(bits, tctype = 0) {
  lib.ub2String(toWord(bits, "bits"), toWord(tctype, "tctype"), OUT);
  return readText(OUT);
}

export function ub2Value(text, tctype = 0) {
  requireString(text, "text");
  const t = toWord(tctype, "tctype");
  writeText(text, READ_CAPACITY, "text");
  return lib.ub2Value(IN, t, COUNT) >>> 0;
}

// Whether tc2String writes exactly `text` for the count under the text-form
// word: the comparison of the strict readers, made on the module's output
// bytes so that no string is built for a label that matches.
export function writtenAs(count, tctype, text) {
  wasmTc2String(count >>> 0, tctype >>> 0, OUT);
  const h = heap;
  const n = text.length;
  for (let i = 0; i < n; ++i) {
    const b = h[OUT + i];
    if (b === 0 || b !== text.charCodeAt(i)) return false;
  }
  return h[OUT + n] === 0;
}

// The value calls of the C++ core (abi/value_abi.h), for the value layer:
// the same scratch buffers, a text of a strict check passed with its size,
// and a failure's reason read from REASON by `reason()`.

// A label is ASCII. Other characters go to the core as UTF-8, so that a
// character outside ASCII always breaks the label's form and is never
// quoted as a separator or letter in a reason. A text longer than
// STRICT_CAPACITY characters is no label whatever its tail (a label has
// at most 13), so only that many are passed. Returns the number of bytes written at IN.
const STRICT_CAPACITY = 15;
const utf8 = new TextEncoder();
// The writer's labels are ASCII, which UTF-8 decodes as it stands.
const ascii = new TextDecoder();

function writeStrict(text, capacity = STRICT_CAPACITY) {
  const n = text.length < capacity ? text.length : capacity;
  if (writeShort(text, n, IN) <= 0x7f) return n;
  return utf8.encodeInto(text.slice(0, n), heap.subarray(IN, IN + 4 * n)).written;
}

// The reason of the last value call that failed.
export function reason() {
  return readText(REASON);
}

// The facts of a type code as a plain object, or null for a code that
// names no type. Separator and letter are one-character strings, null
// where the type has none.
export function typeFacts(code) {
  if (lib.tcv_type_facts(code, FACTS) !== 0) return null;
  // The members in the record's order, each at the module's offset.
  const word = (k) => heap32.getUint32(FACT_AT[k], true);
  const separator = word(7);
  const letter = word(8);
  return {
    code: word(0),
    labels: word(1),
    dropped: word(2),
    skipsOneIn1200: word(3) !== 0,
    rate: { num: word(4), den: word(5) },
    day: word(6),
    separator: separator === 0 ? null : String.fromCharCode(separator),
    letter: letter === 32 ? null : String.fromCharCode(letter),
    separatorIsMark: word(9) !== 0,
    name: readText(FACT_AT[10]),
    description: readText(FACT_AT[11]),
  };
}

// The codes of the core's types, in code order.
export function typeCodes() {
  const codes = [];
  for (let i = 0, code; (code = lib.tcv_type_code(i)) >= 0; ++i) codes.push(code);
  return codes;
}

// Option bits of the strict check.
export const STRICT_COLONS = 1;
export const STRICT_DIGITS = 2;
export const STRICT_SHORT = 4;

// The count of a label of the type, or -1.
export function parseStrict(text, code, options) {
  const n = writeStrict(text);
  return wasmParse(IN, n, code, options, REASON, REASON_SIZE);
}

// The reader's count of any text wrapped into the day, or -1.
export function parseLenient(text, code) {
  const n = writeText(text, READ_CAPACITY);
  return wasmParseLenient(IN, n, code, REASON, REASON_SIZE);
}

// Why a count (a BigInt of 64 bits) is not one of the type's day; "" when
// it is.
export function countReason(count, code) {
  return lib.tcv_count_reason(count, code, REASON, REASON_SIZE) === 0 ? "" : readText(REASON);
}

// The text flags of the editors' form of the type's labels.
export function editorFlags(code) {
  return lib.tcv_editor_flags(code);
}

export function formatValue(count, code, flags) {
  const h = heap;
  const n = wasmFormat(count, code, flags, OUT, OUT_SIZE);
  if (n === 11)
    return String.fromCharCode(h[OUT], h[OUT + 1], h[OUT + 2], h[OUT + 3], h[OUT + 4],
      h[OUT + 5], h[OUT + 6], h[OUT + 7], h[OUT + 8], h[OUT + 9], h[OUT + 10]);
  return readText(OUT);
}

// rates: null for the types' own, or [num, den, toNum, toDen] as BigInts,
// a num of 0n for a type's own rate.
export function convertValue(count, code, toCode, rounding, rates) {
  let at = 0;
  if (rates !== null) {
    for (let k = 0; k < 4; ++k) heap32.setBigInt64(WIDE + 8 * k, rates[k], true);
    at = WIDE;
  }
  return lib.tcv_convert(count, code, toCode, rounding, at);
}

// The seconds of a count of the day as BigInts {num, den}.
export function secondsOf(count, code) {
  lib.tcv_seconds(count, code, WIDE);
  return { num: heap32.getBigInt64(WIDE, true), den: heap32.getBigInt64(WIDE + 8, true) };
}

// The binary readers; `bytes` is the word of ownBytes. fromBcd returns
// the count and leaves byte 0's flags for `bcdFlags()`.
export function fromBcd(bytes, code, strict) {
  writeBytes(bytes);
  return lib.tcv_from_bcd(IN, code, strict ? 1 : 0, COUNT, REASON, REASON_SIZE);
}

export function bcdFlags() {
  const flags = heap32.getUint32(COUNT, true);
  return { drop: (flags & 1) !== 0, color: (flags & 2) !== 0 };
}

export function fromBytes(bytes, code, strict) {
  writeBytes(bytes);
  return lib.tcv_from_bytes(IN, code, strict ? 1 : 0, REASON, REASON_SIZE);
}

export function fromPacked(word, code, strict) {
  return lib.tcv_from_packed(word, code, strict ? 1 : 0, REASON, REASON_SIZE);
}

// The type code that a spelling names ("DF", "29.97"), or -1 with the
// core's refusal, which lists the choices; a null text is no type given.
export function typeFromSpelling(text) {
  if (text === null) return lib.tcv_type_spelling(0, 0, REASON, LIST_REASON_SIZE);
  const n = writeStrict(text.length > 32 ? text.slice(0, 32) : text, 32);
  return lib.tcv_type_spelling(IN, n, REASON, LIST_REASON_SIZE);
}

// The core's rate spellings as [spelling, code] pairs, in table order.
export function spellings() {
  const rows = [];
  for (let i = 0, code; (code = lib.tcv_spelling(i, OUT, OUT_SIZE)) >= 0; ++i)
    rows.push([readText(OUT), code]);
  return rows;
}

// The rate that a decimal number stands for as BigInts [num, den], or null
// with the reason left for `reason()`.
export function rateFromReal(fps) {
  if (lib.tcv_rate_from_real(fps, WIDE, REASON, LIST_REASON_SIZE) !== 0) return null;
  return [heap32.getBigInt64(WIDE, true), heap32.getBigInt64(WIDE + 8, true)];
}

// The most characters of a rate's text passed to the core: more than any
// rate of 64-bit terms, however many zeros end its places.
const RATE_TEXT_CAPACITY = 1024;

// The rate that a text N, N/D or a decimal writes, as BigInts [num, den]
// in lowest terms, or null with the reason left for `reason()`.
export function rateOfText(text) {
  const n = writeStrict(text, RATE_TEXT_CAPACITY);
  if (lib.tcv_rate(IN, n, WIDE, REASON, LIST_REASON_SIZE) !== 0) return null;
  return [heap32.getBigInt64(WIDE, true), heap32.getBigInt64(WIDE + 8, true)];
}

// The number of a rounding named nearest, down or up, or -1 with the
// reason.
export function roundingOf(name) {
  const n = writeStrict(name, 32);
  return lib.tcv_rounding(IN, n, REASON, REASON_SIZE);
}

// The code of a type given as a number, from the number's text, or -1
// with the core's refusal, which lists the choices.
export function typeFromNumber(text) {
  const n = writeStrict(text, 32);
  return lib.tcv_type_number(IN, n, REASON, LIST_REASON_SIZE);
}

// Why tcv_convert gave -1 for these arguments (rates as convertValue
// takes them).
export function convertReason(count, code, toCode, rates) {
  let at = 0;
  if (rates !== null) {
    for (let k = 0; k < 4; ++k) heap32.setBigInt64(WIDE + 8 * k, rates[k], true);
    at = WIDE;
  }
  lib.tcv_convert_reason(count, code, toCode, at, REASON, REASON_SIZE);
  return readText(REASON);
}

// Why values of the two types do not combine or compare; "" for one type.
export function otherTypeReason(code, otherCode) {
  return lib.tcv_other_type(code, otherCode, REASON, REASON_SIZE) === 0 ? "" : readText(REASON);
}

// The BCD bytes of a count of the day, byte 0's flags as asked, as a new
// 4-byte Uint8Array.
export function toBcdValue(count, code, drop, color) {
  lib.tcv_to_bcd(count, code, (drop ? 1 : 0) | (color ? 2 : 0), OUT);
  return heap.slice(OUT, OUT + 4);
}

// The count of a value moved by frames (a BigInt of 64 bits), wrapped
// into the day.
export function offsetValue(count, code, frames) {
  return lib.tcv_offset(count, code, frames);
}

// [hours, minutes, seconds, frames] of the label of a count of the day.
export function fieldsOf(count, code) {
  lib.tcv_fields(count, code, WIDE);
  const word = (k) => heap32.getUint32(WIDE + 4 * k, true);
  return [word(0), word(1), word(2), word(3)];
}

// count plus or minus the other value's count, or -1 with the reason.
export function combine(count, code, otherCount, otherCode, subtract) {
  return lib.tcv_combine(count, code, otherCount, otherCode, subtract ? 1 : 0, REASON, REASON_SIZE);
}

// The address of a rate for a clock-time call: 0 for the type's own, or
// the BigInts [num, den] written to RATE.
function rateAt(rate) {
  if (rate === null) return 0;
  heap32.setBigInt64(RATE, rate[0], true);
  heap32.setBigInt64(RATE + 8, rate[1], true);
  return RATE;
}

// The 64-bit terms that fromSeconds (duration false) or
// durationFromSeconds (duration true) take for seconds given as a number,
// its exact binary value: true with them at first() and second(), or
// false with the reason.
export function exactSeconds(seconds, code, rate, duration) {
  return lib.tcv_exact_seconds(seconds, code, rateAt(rate), duration ? 1 : 0, PAIR, REASON,
    REASON_SIZE) === 0;
}

// The same for the exact fraction (negative ? -1 : 1) * num / den, num and
// den BigInt magnitudes in lowest terms with den > 0, of any size whose
// limbs and the core's scratch fit the column chunk's text; null where
// they do not.
const LIMBS = (COLUMN_TEXT + 7) & ~7;
const LIMB_ROOM = (COLUMN_TEXT + COLUMN_TEXT_SIZE - LIMBS) >> 3;
const LIMB_MASK = (1n << 64n) - 1n;
function writeLimbs(n, at) {
  for (; n > 0n; n >>= 64n, at += 8) heap32.setBigUint64(at, n & LIMB_MASK, true);
  return at;
}
const limbCount = (n) => Math.ceil(n.toString(16).length / 16);
export function exactFraction(negative, num, den, code, rate, duration) {
  const numSize = num === 0n ? 0 : limbCount(num);
  const denSize = limbCount(den);
  if (numSize + 3 * denSize + 2 > LIMB_ROOM) return null;
  const denAt = writeLimbs(num, LIMBS);
  const scratch = writeLimbs(den, denAt);
  return lib.tcv_exact_seconds_limbs(negative ? 1 : 0, LIMBS, numSize, denAt, denSize,
    scratch, code, rateAt(rate), duration ? 1 : 0, PAIR, REASON, REASON_SIZE) === 0;
}

// The frame at num / den seconds (BigInts), or -1 with the reason.
export function fromSeconds(num, den, code, rounding, rate) {
  return lib.tcv_from_seconds(num, den, code, rounding, rateAt(rate), REASON, REASON_SIZE);
}

// The clock time of a count, or null with the reason.
export function toTimeString(count, code, decimal, places, rate) {
  const n = lib.tcv_to_time_string(count, code, decimal, places, rateAt(rate), OUT, OUT_SIZE,
    REASON, REASON_SIZE);
  return n < 0 ? null : readText(OUT);
}

// The frame at a clock time, or -1 with the reason. A clock time has at
// most 6 + 6 + 10 characters; the rest of a longer text is cut to a few
// more so that it still breaks the form.
export function fromTimeString(text, code, rounding, rate) {
  const n = writeStrict(text, 32);
  return lib.tcv_from_time_string(IN, n, code, rounding, rateAt(rate), REASON, REASON_SIZE);
}

// Durations and ranges (abi/value_abi.h): frames are 64-bit and pass as
// BigInts. A call that makes one returns true and leaves its numbers for
// `first()` and `second()`, or returns false with the reason for
// `reason()`.
export const first = () => heap32.getBigInt64(PAIR, true);
export const second = () => heap32.getBigInt64(PAIR + 8, true);

// A text passed whole up to `capacity` characters at `at`, UTF-8 past
// ASCII as writeStrict writes it; a duration label has at most 29
// characters and a range's text at most 41, so a cut text is refused
// still.
const DURATION_CAPACITY = 64;
const RANGE_CAPACITY = 128;
function writeStrictAt(text, capacity, at) {
  const n = text.length < capacity ? text.length : capacity;
  return utf8.encodeInto(text.slice(0, n), heap.subarray(at, at + 4 * n)).written;
}

// Why the frames cannot be held as a Number exactly; "" when they can.
export function exactReason(frames) {
  return lib.tcv_duration_exact_reason(frames, REASON, REASON_SIZE) === 0 ? "" : readText(REASON);
}

export function durationFormat(frames, code) {
  lib.tcv_duration_format(frames, code, OUT, OUT_SIZE);
  return readText(OUT);
}

export function durationParse(text, code) {
  const n = writeStrictAt(text, DURATION_CAPACITY, IN);
  return lib.tcv_duration_parse(IN, n, code, PAIR, REASON, REASON_SIZE) === 0;
}

// The operations of durationArith.
export const DURATION_PLUS = 0;
export const DURATION_MINUS = 1;
export const DURATION_NEGATE = 2;
export const DURATION_ABS = 3;
export const DURATION_TIMES = 4;
export const DURATION_FLOOR_DIV = 5;
export const DURATION_DIVMOD = 6;

export function durationArith(op, frames, code, operand, operandCode) {
  return lib.tcv_duration_arith(op, frames, code, operand, operandCode, PAIR, REASON, REASON_SIZE) === 0;
}

// out - in in frames, signed.
export function durationBetween(inCount, inCode, outCount, outCode) {
  return lib.tcv_duration_between(inCount, inCode, outCount, outCode, PAIR, REASON, REASON_SIZE) === 0;
}

// The count of a value moved by a duration, or -1 with the reason.
export function durationMove(count, code, frames, framesCode, subtract) {
  return lib.tcv_duration_move(count, code, frames, framesCode, subtract ? 1 : 0, REASON, REASON_SIZE);
}

export function durationSeconds(frames, code, rate) {
  return lib.tcv_duration_seconds(frames, code, rateAt(rate), PAIR, REASON, REASON_SIZE) === 0;
}

// The clock time of a duration, or null with the reason.
export function durationTimeString(frames, code, decimal, places, rate) {
  const n = lib.tcv_duration_to_time_string(frames, code, decimal, places, rateAt(rate), OUT,
    OUT_SIZE, REASON, REASON_SIZE);
  return n < 0 ? null : readText(OUT);
}

export function durationFromSeconds(num, den, code, rounding, rate) {
  return lib.tcv_duration_from_seconds(num, den, code, rounding, rateAt(rate), PAIR, REASON,
    REASON_SIZE) === 0;
}

export function durationFromTimeString(text, code, rounding, rate) {
  const n = writeStrictAt(text, DURATION_CAPACITY, IN);
  return lib.tcv_duration_from_time_string(IN, n, code, rounding, rateAt(rate), PAIR, REASON,
    REASON_SIZE) === 0;
}

// rates as for convertValue.
function ratesAt(rates) {
  if (rates === null) return 0;
  for (let k = 0; k < 4; ++k) heap32.setBigInt64(WIDE + 8 * k, rates[k], true);
  return WIDE;
}

export function durationConvert(frames, code, toCode, rounding, rates) {
  return lib.tcv_duration_convert(frames, code, toCode, rounding, ratesAt(rates), PAIR, REASON,
    REASON_SIZE) === 0;
}

export function rangeMake(start, code, frames, framesCode) {
  return lib.tcv_range_make(start, code, frames, framesCode, PAIR, REASON, REASON_SIZE) === 0;
}

export function rangeBetween(inCount, inCode, outCount, outCode) {
  return lib.tcv_range_between(inCount, inCode, outCount, outCode, PAIR, REASON, REASON_SIZE) === 0;
}

// Two labels, the in at IN and the out after it.
export function rangeBetweenLabels(inText, outText, code) {
  const n = writeStrictAt(inText, DURATION_CAPACITY, IN);
  const at = IN + 4 * DURATION_CAPACITY;
  const m = writeStrictAt(outText, DURATION_CAPACITY, at);
  return lib.tcv_range_between_labels(IN, n, at, m, code, PAIR, REASON, REASON_SIZE) === 0;
}

export function rangeFormat(start, code, frames) {
  lib.tcv_range_format(start, code, frames, OUT, OUT_SIZE);
  return readText(OUT);
}

export function rangeParse(text, code) {
  const n = writeStrictAt(text, RANGE_CAPACITY, IN);
  return lib.tcv_range_parse(IN, n, code, PAIR, REASON, REASON_SIZE) === 0;
}

// 1 or 0.
export function rangeContains(start, code, frames, count, countCode) {
  return lib.tcv_range_contains(start, code, frames, count, countCode);
}

// The operations of rangeCombine: OVERLAPS returns 1 or 0; the others
// return whether they made a range.
export const RANGE_OVERLAPS = 0;
export const RANGE_INTERSECTION = 1;
export const RANGE_UNION = 2;

export function rangeCombine(op, start, code, frames, otherStart, otherCode, otherFrames) {
  const r = lib.tcv_range_combine(op, start, code, frames, otherStart, otherCode, otherFrames, PAIR,
    REASON, REASON_SIZE);
  return op === RANGE_OVERLAPS ? r : r === 0;
}

export function rangeShifted(start, code, frames, offset, offsetCode) {
  return lib.tcv_range_shifted(start, code, frames, offset, offsetCode, PAIR, REASON, REASON_SIZE) === 0;
}

export function rangeConvert(start, code, frames, toCode, rounding, rates) {
  return lib.tcv_range_convert(start, code, frames, toCode, rounding, ratesAt(rates), PAIR, REASON,
    REASON_SIZE) === 0;
}

// The columns: a chunk of counts or texts, already owned by the call, in
// one call of the module each.

let counts32 = new Uint32Array(lib.memory.buffer, COLUMN_COUNTS, CHUNK);
let countsOut = new Int32Array(lib.memory.buffer, COLUMN_COUNTS, CHUNK);
let spans = new Uint32Array(lib.memory.buffer, COLUMN_SPANS, 2 * CHUNK);
let framesOut = new Float64Array(lib.memory.buffer, COLUMN_FRAMES, CHUNK);

// The views of the module's memory made anew where a call grew it, which
// leaves the old ones empty; returns the memory's bytes.
export function renewViews() {
  const buffer = lib.memory.buffer;
  if (heap.buffer !== buffer) {
    heap = new Uint8Array(buffer);
    heap32 = new DataView(buffer);
    words = new Uint32Array(buffer);
    counts32 = new Uint32Array(buffer, COLUMN_COUNTS, CHUNK);
    countsOut = new Int32Array(buffer, COLUMN_COUNTS, CHUNK);
    spans = new Uint32Array(buffer, COLUMN_SPANS, 2 * CHUNK);
    framesOut = new Float64Array(buffer, COLUMN_FRAMES, CHUNK);
  }
  return heap;
}

// The labels of counts[0..m) (a Uint32Array the call owns, m at most
// CHUNK) stored into labels[at..]; returns m, or the index of the first
// count outside the day, before which the labels were stored. One decode
// of the chunk's bytes and a slice a label costs far less than a string
// built from its bytes a label at a time.
export function formatChunk(counts, m, code, flags, labels, at) {
  counts32.set(m === counts.length ? counts : counts.subarray(0, m));
  const written = wasmFormatMany(COLUMN_COUNTS, m, code, flags, COLUMN_TEXT, COLUMN_TEXT_SIZE,
    COLUMN_SPANS);
  if (written === 0) return 0;
  const ends = spans;
  const text = ascii.decode(heap.subarray(COLUMN_TEXT, COLUMN_TEXT + ends[written - 1]));
  // Each label is followed by its '\n'.
  for (let i = 0, from = 0; i < written; ++i) {
    const end = ends[i];
    labels[at + i] = text.slice(from, end - 1);
    from = end;
  }
  return written;
}

// The counts of texts[from..to) (strings the call owns, at most CHUNK of
// them), each read as parseStrict (strict) or parseLenient reads it,
// stored into counts[at + from..]; -1 for a text that is not a label
// under coerce. Returns the index after the last text read, which is
// less than `to` when the chunk's room for texts is full, or -(k + 1)
// when texts[k] is not a label and coerce is false, its reason left for
// `reason()`.
export function parseChunk(texts, from, to, code, options, strict, coerce, counts, at) {
  const k = stageTexts(texts, from, to, strict ? STRICT_CAPACITY : READ_CAPACITY, strict);
  const m = k - from;
  const read = wasmParseMany(COLUMN_TEXT, COLUMN_SPANS, m, code, options, strict ? 1 : 0,
    coerce ? 1 : 0, COLUMN_COUNTS, REASON, REASON_SIZE);
  counts.set(read === m ? countsOut.subarray(0, m) : countsOut.subarray(0, read), at + from);
  return read === m ? k : -(from + read + 1);
}

// As parseChunk, for duration labels read as durationParse reads them:
// the frames of each into frames[at + from..] (a Float64Array), NaN for
// a text that is no duration, or whose frames no Number holds exactly,
// under coerce.
export function durationChunk(texts, from, to, code, coerce, frames, at) {
  const k = stageTexts(texts, from, to, DURATION_CAPACITY, true);
  const m = k - from;
  const read = wasmDurationParseMany(COLUMN_TEXT, COLUMN_SPANS, m, code, coerce ? 1 : 0,
    COLUMN_FRAMES, REASON, REASON_SIZE);
  frames.set(read === m ? framesOut.subarray(0, m) : framesOut.subarray(0, read), at + from);
  return read === m ? k : -(from + read + 1);
}

// Writes texts[from..to) into the chunk's text at 4-byte boundaries, at
// most `capacity` characters of each, and their offsets and sizes into
// the spans; returns the index after the last text written, which is
// less than `to` when the chunk's room is full.
function stageTexts(texts, from, to, capacity, strict) {
  const limit = COLUMN_TEXT + COLUMN_TEXT_SIZE - 4 * capacity;
  const sp = spans;
  let place = COLUMN_TEXT;
  let k = from;
  for (let j = 0; k < to && place <= limit; ++k, j += 2) {
    const text = texts[k];
    const n = text.length < capacity ? text.length : capacity;
    let size = n;
    // As writeStrict and writeText write it: ASCII as it is; above that,
    // UTF-8 for the strict check, 0xFF for a character past 8 bits for
    // the reader.
    if (writeShort(text, n, place) > 0x7f) size = writeWide(text, n, place, strict);
    sp[j] = place - COLUMN_TEXT;
    sp[j + 1] = size;
    place = (place + size + 4) & ~3;
  }
  return k;
}

function writeWide(text, n, to, strict) {
  if (strict) return utf8.encodeInto(text.slice(0, n), heap.subarray(to, to + 4 * n)).written;
  const h = heap;
  for (let i = 0; i < n; ++i) {
    const c = text.charCodeAt(i);
    h[to + i] = c > 0xff ? 0xff : c;
  }
  h[to + n] = 0;
  return n;
}
