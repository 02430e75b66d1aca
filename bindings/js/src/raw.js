// The eight calls of the library, run in its WebAssembly build, with JS
// types: numbers for counts and type words, strings for text, 4-byte
// Uint8Arrays for the BCD and byte forms and a number for the packed form.
//
// Every call copies its input into fixed scratch buffers of the module,
// calls the C function with pointers into them and copies the result out,
// so no call can reach memory outside the module's own buffers, and no
// buffer that a caller passes in is ever modified.
import { wasmBase64 } from "../dist/tcconv_wasm.js";
import * as C from "./constants.js";

function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

const { instance } = await WebAssembly.instantiate(decodeBase64(wasmBase64), {});
const lib = instance.exports;

// Scratch layout above __heap_base. tc2AddColons copies its whole input and
// writes n + (n - 1) / 2 + 1 bytes, so its input is capped at IN_SIZE - 1
// bytes; the other readers look at no more than 15 characters.
const IN_SIZE = 8192;
const OUT_SIZE = 12304;
const base = (lib.__heap_base.value + 15) & ~15;
const IN = base;
const OUT = IN + IN_SIZE;
const COUNT = OUT + OUT_SIZE;
const END = COUNT + 16;
{
  const page = 65536;
  const have = lib.memory.buffer.byteLength;
  if (have < END) lib.memory.grow(Math.ceil((END - have) / page));
}
// The memory never grows after this, so the views stay valid.
const heap = new Uint8Array(lib.memory.buffer);
const heap32 = new DataView(lib.memory.buffer);

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A 32-bit word from a JS number: any integer that fits 32 bits as signed
// or unsigned, because OR-ing the TC_ constants in JS gives a negative
// number once TC_PACKED_MERGE or another top bit is set.
export function toWord(value, name) {
  // The common case first: a non-negative integer below 2^32.
  if (value >>> 0 === value) return value;
  if (typeof value !== "number")
    throw new TypeError(`${name} must be a number, got ${describe(value)}`);
  if (!Number.isInteger(value) || value < -0x80000000 || value > 0xffffffff)
    throw new RangeError(
      `${name} must be an integer that fits 32 bits, got ${value}`,
    );
  return value >>> 0;
}

export function describe(value) {
  if (value === null) return "null";
  if (Array.isArray(value)) return "an array";
  if (typeof value === "object")
    return `a ${value.constructor ? value.constructor.name : "object"}`;
  return typeof value === "string" ? `a string` : `${typeof value} ${String(value)}`;
}

function requireString(value, name) {
  if (typeof value !== "string")
    throw new TypeError(`${name} must be a string, got ${describe(value)}`);
}

// Writes the text as UTF-8 and a NUL at IN; returns its length in bytes.
// ASCII, which every timecode is, is written directly.
function writeText(text, capacity) {
  const n = text.length;
  let i = 0;
  for (; i < n && i < capacity; ++i) {
    const c = text.charCodeAt(i);
    if (c >= 0x80) break;
    heap[IN + i] = c;
  }
  if (i < n && i < capacity) {
    const { written } = encoder.encodeInto(
      text.slice(i),
      heap.subarray(IN + i, IN + capacity),
    );
    i += written;
  }
  heap[IN + i] = 0;
  return i;
}

// A text read at most `capacity` bytes; the readers of tc2Frame and
// ub2Value stop well inside that, so the cut never changes their result.
const READ_CAPACITY = 64;

// The NUL-terminated text at `at`. Timecodes are short ASCII texts, built
// with one String.fromCharCode call of fixed arity for the usual lengths:
// building them a character at a time costs several times more.
function readText(at) {
  const h = heap;
  let end = at;
  let high = 0;
  for (; h[end] !== 0; ++end) high |= h[end];
  if (high >= 0x80) return decoder.decode(h.subarray(at, end));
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
    default:
      return f.apply(null, h.subarray(at, end));
  }
}

function fourBytes(value, name) {
  if (!(value instanceof Uint8Array))
    throw new TypeError(
      `${name} must be a Uint8Array of 4 bytes, got ${describe(value)}`,
    );
  if (value.length !== 4)
    throw new RangeError(`${name} must hold 4 bytes, got ${value.length}`);
  heap[IN] = value[0];
  heap[IN + 1] = value[1];
  heap[IN + 2] = value[2];
  heap[IN + 3] = value[3];
}

// The encoding that a type word selects, as the library decides it: only
// the exact selector values 0x200, 0x400 and 0x800 name a binary form.
export function encodingOf(tctype) {
  switch ((tctype & C.TC_FMT_MASK) >>> 0) {
    case C.TC_FMT_BCD:
      return "bcd";
    case C.TC_FMT_BYTES:
      return "bytes";
    case C.TC_FMT_PACKED:
      return "packed";
    default:
      return "text";
  }
}

export function tc2Maximum(tctype) {
  return lib.tc2Maximum(toWord(tctype, "tctype"));
}

export function tc2Range(count, tctype) {
  return lib.tc2Range(toWord(count, "count") | 0, toWord(tctype, "tctype"));
}

export function tctype2String(tctype) {
  lib.tctype2String(toWord(tctype, "tctype"), OUT);
  return readText(OUT);
}

// Text for the text form, a new 4-byte Uint8Array for the BCD and byte
// forms, a number for the packed form. `previous` is the packed word whose
// outside bits TC_PACKED_MERGE keeps.
export function tc2String(count, tctype, previous = 0) {
  const c = toWord(count, "count");
  const t = toWord(tctype, "tctype");
  const p = toWord(previous, "previous");
  switch (encodingOf(t)) {
    case "text":
      lib.tc2String(c, t, OUT);
      return readText(OUT);
    case "packed":
      heap32.setUint32(OUT, p, true);
      lib.tc2String(c, t, OUT);
      return heap32.getUint32(OUT, true);
    default:
      lib.tc2String(c, t, OUT);
      return heap.slice(OUT, OUT + 4);
  }
}

// The count, or -1 for a type without a count. The input is a string for
// the text form, a 4-byte Uint8Array for the BCD and byte forms (left
// unchanged: the library's masked write-back lands in the scratch copy),
// a number for the packed form.
export function tc2Frame(input, tctype) {
  const t = toWord(tctype, "tctype");
  switch (encodingOf(t)) {
    case "text":
      requireString(input, "input");
      writeText(input, READ_CAPACITY);
      break;
    case "packed":
      heap32.setUint32(IN, toWord(input, "input"), true);
      break;
    default:
      fourBytes(input, "input");
  }
  return lib.tc2Frame(IN, t, COUNT);
}

export function tc2AddColons(digits, tctype) {
  requireString(digits, "digits");
  const t = toWord(tctype, "tctype");
  if (digits.length >= IN_SIZE)
    throw new RangeError(`digits must be shorter than ${IN_SIZE} characters`);
  const n = writeText(digits, IN_SIZE);
  if (n >= IN_SIZE - 1)
    throw new RangeError(`digits must be shorter than ${IN_SIZE - 1} bytes`);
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
  writeText(text, READ_CAPACITY);
  return lib.ub2Value(IN, t, COUNT) >>> 0;
}
