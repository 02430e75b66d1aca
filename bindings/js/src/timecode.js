// Timecode values in the JS idiom: immutable objects, errors by kind,
// numbers and BigInts. Every fact of a type, every verdict on a label,
// count or binary form, and every reason comes from the C++ core in the
// WebAssembly module; this file converts arguments, keeps the core's
// answers in objects and throws.
import * as C from "./constants.js";
import {
  STRICT_COLONS,
  STRICT_DIGITS,
  bcdFlags,
  convertValue,
  countReason,
  describe,
  formatValue,
  fromBcd,
  fromBytes,
  fromPacked,
  parseLenient,
  parseStrict,
  reason,
  secondsOf,
  tc2String,
  toWord,
  typeCodes,
  typeFacts as factsOf,
} from "./raw.js";

// The core's types, asked once: by code for the value calls, by name for
// arguments. Each entry is the core's record, frozen, with the day's last
// count and, for a type without a count, the core's reason for that.
const byCode = new Array(256).fill(undefined);
const byName = new Map();
const withCount = [];
for (const code of typeCodes()) {
  const facts = factsOf(code);
  Object.freeze(facts.rate);
  const info = Object.freeze({
    ...facts,
    hasCount: facts.day !== 0,
    maximum: facts.day - 1,
    noCount: facts.day !== 0 ? null : countReason(0n, code),
  });
  byCode[code] = info;
  byName.set(info.name, info);
  if (info.hasCount) withCount.push(info.name);
}

// The facts of a type given as a code, a TC_TYPE_ constant or a name.
function typeInfo(type, name = "type") {
  let info;
  if (typeof type === "number") {
    info = (type & 0xff) === type ? byCode[type] : undefined;
    if (!info) throw new RangeError(`${name}: no type has code ${type}`);
  } else if (typeof type === "string") {
    info = byName.get(type);
    if (!info) throw new RangeError(`${name}: unknown type name '${type}'`);
  } else {
    throw new TypeError(
      `${name} must be a type name, code or TC_TYPE_ constant, got ${describe(type)}`,
    );
  }
  return info;
}

// The facts of a type that has a count; a value of irig cannot be made.
function countInfo(type, name = "type") {
  const info = typeInfo(type, name);
  if (!info.hasCount) throw new RangeError(info.noCount);
  return info;
}

export class InvalidTimecodeError extends Error {
  constructor(reason, text) {
    super(reason);
    this.name = "InvalidTimecodeError";
    this.reason = reason;
    this.text = text;
  }
}

const EMPTY = Object.freeze({});

function options(opts, name = "options") {
  if (opts === undefined) return EMPTY;
  if (opts === null || typeof opts !== "object")
    throw new TypeError(`${name} must be an object, got ${describe(opts)}`);
  return opts;
}

function requireText(text) {
  if (typeof text !== "string")
    throw new TypeError(`text must be a string, got ${describe(text)}`);
}

function strictOptions(opts) {
  const { colons = false, digits = false } = options(opts);
  return (colons ? STRICT_COLONS : 0) | (digits ? STRICT_DIGITS : 0);
}

// The reason why text is not a valid label of the type, or null.
export function checkLabel(text, type, opts) {
  requireText(text);
  const info = typeInfo(type);
  return parseStrict(text, info.code, strictOptions(opts)) < 0 ? reason() : null;
}

export function isValid(text, type, opts) {
  return checkLabel(text, type, opts) === null;
}

// The real rate of a type in frames per second.
export function rate(type) {
  const { num, den } = countInfo(type).rate;
  return { num, den };
}

// The facts of a type as the core keeps them.
export function typeFacts(type) {
  const { hasCount, maximum, noCount, ...facts } = typeInfo(type);
  return Object.freeze(facts);
}

const mod = (a, n) => ((a % n) + n) % n;

const INT64_MIN = -(2n ** 63n);
const INT64_MAX = 2n ** 63n - 1n;

// A rate given as a positive integer, "N" or "N/D", or {num, den}, as two
// BigInts of 64 bits.
function rateArg(value, name) {
  let num;
  let den;
  if (typeof value === "number" || typeof value === "bigint") {
    [num, den] = [value, 1];
  } else if (typeof value === "string") {
    const m = /^\s*(\d+)\s*(?:\/\s*(\d+)\s*)?$/.exec(value);
    if (!m) throw new RangeError(`${name} must be written N or N/D, got '${value}'`);
    [num, den] = [BigInt(m[1]), BigInt(m[2] ?? 1)];
  } else if (value !== null && typeof value === "object") {
    ({ num, den = 1 } = value);
  } else {
    throw new TypeError(
      `${name} must be a number, an "N/D" string or {num, den}, got ${describe(value)}`,
    );
  }
  for (const [part, v] of [["num", num], ["den", den]]) {
    if (typeof v === "number") {
      if (!Number.isSafeInteger(v))
        throw new RangeError(`${name}: ${part} must be a positive integer, got ${v}`);
    } else if (typeof v !== "bigint") {
      throw new TypeError(`${name}: ${part} must be an integer, got ${describe(v)}`);
    }
  }
  [num, den] = [BigInt(num), BigInt(den)];
  if (num <= 0n || den <= 0n)
    throw new RangeError(`${name} must be positive, got ${num}/${den}`);
  if (num > INT64_MAX || den > INT64_MAX)
    throw new RangeError(`${name} must fit 64 bits, got ${num}/${den}`);
  return [num, den];
}

const ROUNDING = { nearest: 0, down: 1, up: 2 };

// A frame offset for add and subtract: an integer (number or BigInt) or a
// value of the same type, meaning its count; reduced into 0..day-1.
function offsetIn(info, n, self) {
  if (n instanceof Timecode) {
    sameType(self, n);
    return n.count;
  }
  if (typeof n === "bigint") return Number(mod(n, BigInt(info.day)));
  if (typeof n !== "number")
    throw new TypeError(`n must be an integer or a Timecode, got ${describe(n)}`);
  if (!Number.isSafeInteger(n))
    throw new RangeError(`n must be a safe integer, got ${n}`);
  return mod(n, info.day);
}

function sameType(a, b) {
  if (!(b instanceof Timecode))
    throw new TypeError(`other must be a Timecode, got ${describe(b)}`);
  if (a.type !== b.type)
    throw new TypeError(
      `values of different types do not mix: ${a.typeName} and ${b.typeName}`,
    );
}

// The input of a binary reader as an error's text.
const hex2 = (b) => b.toString(16).toUpperCase().padStart(2, "0");
const hexBytes = (bytes) => Array.from(bytes, hex2).join(" ");
const hexWord = (w) => "0x" + (w >>> 0).toString(16).toUpperCase().padStart(8, "0");

function bytesArg(bytes, name) {
  if (!(bytes instanceof Uint8Array))
    throw new TypeError(`${name} must be a Uint8Array of 4 bytes, got ${describe(bytes)}`);
  if (bytes.length !== 4)
    throw new RangeError(`${name} must hold 4 bytes, got ${bytes.length}`);
  return bytes;
}

// A count given to the constructor, checked by the core against the day.
function countArg(count, info) {
  if (typeof count === "number") {
    if (Number.isInteger(count) && count >= 0 && count <= info.maximum) return count;
    if (!Number.isInteger(count))
      throw new RangeError(`count must be an integer, got ${count}`);
    count = BigInt(count);
  } else if (typeof count !== "bigint") {
    throw new TypeError(`count must be a number, got ${describe(count)}`);
  }
  if (count < INT64_MIN || count > INT64_MAX)
    throw new RangeError(`count must fit 64 bits, got ${count}`);
  const why = countReason(count, info.code);
  if (why !== "") throw new RangeError(why);
  return Number(count);
}

const FULL_TEXT = C.TC_FULL | C.TC_SEPARATORS;
const TRUSTED = Symbol("trusted");
const make = (count, info) => new Timecode(count, info, TRUSTED);

export class Timecode {
  #count;
  #info;

  constructor(count, type) {
    // Values this file makes already hold a count of the day: `type` is
    // then the facts of the type, passed with the module's own token.
    if (arguments[2] === TRUSTED) {
      this.#count = count;
      this.#info = type;
      return;
    }
    const info = countInfo(type);
    this.#count = countArg(count, info);
    this.#info = info;
  }

  get count() {
    return this.#count;
  }

  // The type code.
  get type() {
    return this.#info.code;
  }

  get typeName() {
    return this.#info.name;
  }

  // Strict by default: the label must be exactly one the writer gives.
  // Lenient: the reader's count wrapped into the day.
  static parse(text, type, opts) {
    requireText(text);
    const info = typeof type === "number" && (type & 0xff) === type && byCode[type] !== undefined
      ? byCode[type]
      : typeInfo(type);
    let count;
    if (opts === undefined) {
      count = parseStrict(text, info.code, 0);
    } else {
      const { strict = true } = options(opts);
      count = strict
        ? parseStrict(text, info.code, strictOptions(opts))
        : parseLenient(text, info.code);
    }
    if (count < 0) throw new InvalidTimecodeError(reason(), text);
    return make(count, info);
  }

  format(opts) {
    if (opts === undefined) return formatValue(this.#count, this.#info.code, FULL_TEXT);
    const { short = false, suffix = false, colons = false, digits = false } =
      options(opts);
    let flags = 0;
    if (!short) flags |= C.TC_FULL;
    if (!digits) flags |= C.TC_SEPARATORS;
    if (suffix) flags |= C.TC_SUFFIX;
    if (colons) flags |= C.TC_COLONS;
    return formatValue(this.#count, this.#info.code, flags);
  }

  toString(opts) {
    return this.format(opts);
  }

  add(n) {
    const info = this.#info;
    return make((this.#count + offsetIn(info, n, this)) % info.day, info);
  }

  subtract(n) {
    const info = this.#info;
    return make(mod(this.#count - offsetIn(info, n, this), info.day), info);
  }

  // other.count - this.count: the frames from this value to the other.
  until(other) {
    sameType(this, other);
    return other.count - this.count;
  }

  // this.count - other.count.
  since(other) {
    sameType(this, other);
    return this.count - other.count;
  }

  // Shown by Node's console as the value is built: Timecode(107892, 'df').
  [Symbol.for("nodejs.util.inspect.custom")]() {
    return `Timecode(${this.#count}, '${this.#info.name}')`;
  }

  equals(other) {
    return other instanceof Timecode && other.type === this.type && other.count === this.count;
  }

  static compare(a, b) {
    if (!(a instanceof Timecode))
      throw new TypeError(`a must be a Timecode, got ${describe(a)}`);
    sameType(a, b);
    return Math.sign(a.count - b.count);
  }

  // Real time from midnight in seconds, exact, in lowest terms.
  get seconds() {
    return secondsOf(this.#count, this.#info.code);
  }

  // The frame of another type at the same real time, rounded as asked
  // (halves go up for "nearest") and wrapped into that type's day.
  convert(type, opts) {
    const to = countInfo(type);
    const { rounding = "nearest", rate: from, toRate } = options(opts);
    if (!Object.hasOwn(ROUNDING, rounding))
      throw new RangeError(`rounding must be "nearest", "down" or "up", got ${String(rounding)}`);
    let rates = null;
    if (from !== undefined || toRate !== undefined) {
      const [num, den] = from === undefined ? [0n, 1n] : rateArg(from, "rate");
      const [toNum, toDen] = toRate === undefined ? [0n, 1n] : rateArg(toRate, "toRate");
      rates = [num, den, toNum, toDen];
    }
    const count = convertValue(this.#count, this.#info.code, to.code, ROUNDING[rounding], rates);
    if (count < 0)
      throw new RangeError(`count ${this.#count} of ${this.typeName} cannot be converted exactly at rates this large`);
    return make(count, to);
  }

  toBcd(opts) {
    const { drop = false, color = false } = options(opts);
    let flags = this.type | C.TC_FMT_BCD;
    if (drop) flags |= C.TC_BCD_DROP_BIT;
    if (color) flags |= C.TC_BCD_COLOR_BIT;
    return tc2String(this.count, flags);
  }

  // The value and the drop and color flags of byte 0. The caller's bytes
  // are never modified.
  static fromBcd(bytes, type, opts) {
    const { strict = true } = options(opts);
    const input = bytesArg(bytes, "bytes");
    const info = typeInfo(type);
    const count = fromBcd(input, info.code, strict);
    if (count < 0) throw new InvalidTimecodeError(reason(), hexBytes(input));
    const { drop, color } = bcdFlags();
    return { timecode: make(count, info), drop, color };
  }

  toBytes() {
    return tc2String(this.count, this.type | C.TC_FMT_BYTES);
  }

  static fromBytes(bytes, type, opts) {
    const { strict = true } = options(opts);
    const input = bytesArg(bytes, "bytes");
    const info = typeInfo(type);
    const count = fromBytes(input, info.code, strict);
    if (count < 0) throw new InvalidTimecodeError(reason(), hexBytes(input));
    return make(count, info);
  }

  toPacked() {
    return tc2String(this.count, this.type | C.TC_FMT_PACKED);
  }

  static fromPacked(word, type, opts) {
    const { strict = true } = options(opts);
    const w = toWord(word, "word");
    const info = typeInfo(type);
    const count = fromPacked(w, info.code, strict);
    if (count < 0) throw new InvalidTimecodeError(reason(), hexWord(w));
    return make(count, info);
  }
}

// The names of the types that have a count, in code order.
export const TYPE_NAMES = Object.freeze(withCount);

// The name of a type given as a name, code or TC_TYPE_ constant.
export function typeName(type) {
  return typeInfo(type).name;
}
