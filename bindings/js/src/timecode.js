// Timecode values over the eight calls: strict validation with a reason,
// values of one day, arithmetic that wraps into the day, differences,
// exact rate conversion and the binary forms. Every conversion between a
// count and its fields is the library's; this file holds only the facts of
// each type and the rules that decide what is a valid label.
import * as C from "./constants.js";
import {
  describe,
  tc2Frame,
  tc2Maximum,
  tc2String,
  toWord,
  writtenAs,
} from "./raw.js";

// name, code, labels per second, real rate, labels dropped at the start
// of a minute (0 none, "index" for the rule of df2398), separator, letter.
const TYPE_ROWS = [
  ["film", C.TC_TYPE_FILM, 24, 24, 1, 0, "-", "F"],
  ["ndf", C.TC_TYPE_NDF, 30, 30000, 1001, 0, ":", "N"],
  ["df", C.TC_TYPE_DF, 30, 30000, 1001, 2, ";", "D"],
  ["pal", C.TC_TYPE_PAL, 25, 25, 1, 0, ".", "P"],
  ["pal50", C.TC_TYPE_PAL_720P, 50, 50, 1, 0, ".", "p"],
  ["df5994", C.TC_TYPE_DF_720P, 60, 60000, 1001, 4, ";", "d"],
  // Written as df5994 (4 dropped), read with 2 dropped; the writer puts a
  // space where the letter would be.
  ["df5994b", C.TC_TYPE_DF_720P_B, 60, 60000, 1001, 4, ";", null],
  ["ndf60", C.TC_TYPE_NDF_720P, 60, 60, 1, 0, ":", "n"],
  ["hundredths", C.TC_TYPE_HUNDREDTHS, 100, 100, 1, 0, "^", "0"],
  ["film2398", C.TC_TYPE_FILM_2398, 24, 24000, 1001, 0, "_", "f"],
  ["df2398", C.TC_TYPE_FILM_2398_DF, 24, 24000, 1001, "index", "+", "t"],
];

const IRIG = { name: "irig", code: C.TC_TYPE_IRIG, hasCount: false };

const byName = new Map([["irig", IRIG]]);
const byCode = new Array(256).fill(undefined);
byCode[IRIG.code] = IRIG;
for (const [name, code, labels, num, den, dropped, separator, letter] of TYPE_ROWS) {
  // The day of labels ends at the earlier of the library's day and
  // 24:00:00 as the reader counts it: for df2398 24 hours of labels hold
  // 2071872 frames, short of the library's 2073600, whose last 1728 counts
  // would be written with hours 24. For every other type the two agree, or
  // the reader's midnight lies later (df5994b).
  const day = Math.min(tc2Maximum(code) + 1, tc2Frame(`24:00:00${separator}00`, code));
  const info = {
    name,
    code,
    hasCount: true,
    labels,
    rate: { num, den },
    dropped,
    separator,
    letter,
    day,
    maximum: day - 1,
  };
  byName.set(name, info);
  byCode[code] = info;
}

// What the text reader takes as naming a type, used in reasons.
const SEPARATOR_MARKS = { "-": "film", ".": "pal", ";": "df", _: "film2398", "+": "df2398" };
const LETTER_MARKS = {
  F: "film", N: "ndf", D: "df", P: "pal", p: "pal50", d: "df5994",
  n: "ndf60", 0: "hundredths", I: "irig", f: "film2398", t: "df2398",
};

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

function noCount(info) {
  return `${info.name} has no frame count`;
}

// The facts of a type that has a count; a value of irig cannot be made.
function countInfo(type, name = "type") {
  const info = typeInfo(type, name);
  if (!info.hasCount) throw new RangeError(noCount(info));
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

function options(opts, name = "options") {
  if (opts === undefined) return EMPTY;
  if (opts === null || typeof opts !== "object")
    throw new TypeError(`${name} must be an object, got ${describe(opts)}`);
  return opts;
}

function digitAt(text, i) {
  const c = text.charCodeAt(i);
  return c >= 48 && c <= 57;
}

function allDigits(text, n) {
  for (let i = 0; i < n; ++i) if (!digitAt(text, i)) return false;
  return true;
}

// The two digits at i as a number, 0-99.
const pairAt = (text, i) => (text.charCodeAt(i) - 48) * 10 + text.charCodeAt(i + 1) - 48;

// The reason why text is not a valid label of the type, or null with the
// count in out.count. The steps run in a fixed order; the first failure
// gives the reason.
function check(text, info, colons, digits, out) {
  if (!info.hasCount) return noCount(info);
  const { name, separator: sep, letter } = info;

  // Form: an optional " X" suffix, then DD?DD?DD?DD or, if allowed, 8 digits.
  const n = text.length;
  let bodyLength = n;
  let suffix = null;
  if (n >= 2 && text.charCodeAt(n - 2) === 32) {
    suffix = text[n - 1];
    bodyLength = n - 2;
  }
  let separated;
  if (
    bodyLength === 11 &&
    digitAt(text, 0) && digitAt(text, 1) && !digitAt(text, 2) &&
    digitAt(text, 3) && digitAt(text, 4) && !digitAt(text, 5) &&
    digitAt(text, 6) && digitAt(text, 7) && !digitAt(text, 8) &&
    digitAt(text, 9) && digitAt(text, 10)
  ) {
    separated = true;
  } else if (digits && bodyLength === 8 && allDigits(text, 8)) {
    separated = false;
  } else {
    return `not a full label: expected HH:MM:SS${sep}FF${digits ? " or HHMMSSFF" : ""}`;
  }

  // Separators.
  let colonsUsed = false;
  if (separated) {
    if (text[2] !== ":") return `expected ':' after the hours, got '${text[2]}'`;
    if (text[5] !== ":") return `expected ':' after the minutes, got '${text[5]}'`;
    const c = text[8];
    if (c === ":" && colons && sep !== ":") colonsUsed = true;
    else if (c !== sep) {
      if (Object.hasOwn(SEPARATOR_MARKS, c))
        return `type mark '${c}' names ${SEPARATOR_MARKS[c]}, not ${name}`;
      return (
        `expected '${sep}' before the frames of ${name}, got '${c}'` +
        (c === ":" ? " (':' only in the colons form)" : "")
      );
    }
  }

  // Suffix.
  if (suffix !== null) {
    if (letter === null) return `${name} has no type letter to follow the label`;
    if (suffix !== letter) {
      if (Object.hasOwn(LETTER_MARKS, suffix))
        return `type letter '${suffix}' names ${LETTER_MARKS[suffix]}, not ${name}`;
      return `expected the type letter '${letter}' of ${name}, got '${suffix}'`;
    }
  }

  // Ranges, in the order hours, minutes, seconds, frames.
  const step = separated ? 3 : 2;
  const h = pairAt(text, 0);
  const m = pairAt(text, step);
  const s = pairAt(text, 2 * step);
  const f = pairAt(text, 3 * step);
  if (h > 23) return `hours ${pad2(h)} out of range 00-23 for ${name}`;
  if (m > 59) return `minutes ${pad2(m)} out of range 00-59 for ${name}`;
  if (s > 59) return `seconds ${pad2(s)} out of range 00-59 for ${name}`;
  if (f >= info.labels)
    return `frames ${pad2(f)} out of range 00-${pad2(info.labels - 1)} for ${name}`;

  let flags = info.code | C.TC_FULL;
  if (separated) flags |= C.TC_SEPARATORS;
  if (colonsUsed) flags |= C.TC_COLONS;
  if (suffix !== null) flags |= C.TC_SUFFIX;
  const count = tc2Frame(text, info.code);

  // Skipped labels.
  if (typeof info.dropped === "number" && info.dropped > 0) {
    if (m % 10 !== 0 && s === 0 && f < info.dropped) {
      const i = 3 * step;
      const next = text.slice(0, i) + pad2(info.dropped) + text.slice(i + 2);
      return `${text} is skipped in ${name}; the next label is ${next}`;
    }
  } else if (info.dropped === "index") {
    if ((((h * 60 + m) * 60 + s) * 24 + f) % 1200 === 1199)
      return `${text} is skipped in ${name}; the next label is ${tc2String(count, flags)}`;
  }

  // Read back: the label must be the one the writer gives for its count.
  if (count > info.maximum || !writtenAs(count, flags, text))
    return `${text} reads as count ${count}, which is written ${tc2String(count, flags)}`;
  out.count = count;
  return null;
}

const FULL_TEXT = C.TC_FULL | C.TC_SEPARATORS;

const pad2 = (n) => String(n).padStart(2, "0");

function checkArgs(text, type, opts) {
  if (typeof text !== "string")
    throw new TypeError(`text must be a string, got ${describe(text)}`);
  const info = typeInfo(type);
  const { colons = false, digits = false } = options(opts);
  return [info, Boolean(colons), Boolean(digits)];
}

// The reason why text is not a valid label of the type, or null.
export function checkLabel(text, type, opts) {
  const [info, colons, digits] = checkArgs(text, type, opts);
  return check(text, info, colons, digits, {});
}

export function isValid(text, type, opts) {
  return checkLabel(text, type, opts) === null;
}

// The real rate of a type in frames per second.
export function rate(type) {
  const { num, den } = countInfo(type).rate;
  return { num, den };
}

const mod = (a, n) => ((a % n) + n) % n;

// A rate given as a positive integer, "N" or "N/D", or {num, den}, as BigInts.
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
  return { num, den };
}

function gcd(a, b) {
  while (b) [a, b] = [b, a % b];
  return a;
}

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

const hex2 = (b) => b.toString(16).toUpperCase().padStart(2, "0");
const hexBytes = (bytes) => Array.from(bytes, hex2).join(" ");
const hexWord = (w) => "0x" + (w >>> 0).toString(16).toUpperCase().padStart(8, "0");

function bytesArg(bytes, name) {
  if (!(bytes instanceof Uint8Array))
    throw new TypeError(`${name} must be a Uint8Array of 4 bytes, got ${describe(bytes)}`);
  if (bytes.length !== 4)
    throw new RangeError(`${name} must hold 4 bytes, got ${bytes.length}`);
  return Uint8Array.from(bytes);
}

function sameBytes(a, b) {
  return a[0] === b[0] && a[1] === b[1] && a[2] === b[2] && a[3] === b[3];
}

const EMPTY = Object.freeze({});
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
    if (typeof count === "bigint") {
      if (count < 0n || count > BigInt(info.maximum))
        throw new RangeError(`count ${count} out of range 0-${info.maximum} for ${info.name}`);
      count = Number(count);
    } else if (typeof count !== "number") {
      throw new TypeError(`count must be a number, got ${describe(count)}`);
    } else if (!Number.isInteger(count) || count < 0 || count > info.maximum) {
      throw new RangeError(`count ${count} out of range 0-${info.maximum} for ${info.name}`);
    }
    this.#count = count;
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
    if (typeof text !== "string")
      throw new TypeError(`text must be a string, got ${describe(text)}`);
    const info = typeInfo(type);
    const { strict = true, colons = false, digits = false } = options(opts);
    if (!info.hasCount) throw new InvalidTimecodeError(noCount(info), text);
    if (!strict) return make(mod(tc2Frame(text, info.code), info.day), info);
    const out = {};
    const reason = check(text, info, Boolean(colons), Boolean(digits), out);
    if (reason !== null) throw new InvalidTimecodeError(reason, text);
    return make(out.count, info);
  }

  format(opts) {
    if (opts === undefined) return tc2String(this.#count, this.#info.code | FULL_TEXT);
    const { short = false, suffix = false, colons = false, digits = false } =
      options(opts);
    let flags = this.type;
    if (!short) flags |= C.TC_FULL;
    if (!digits) flags |= C.TC_SEPARATORS;
    if (suffix) flags |= C.TC_SUFFIX;
    if (colons) flags |= C.TC_COLONS;
    return tc2String(this.count, flags);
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
    const { num, den } = this.#info.rate;
    const p = BigInt(this.count) * BigInt(den);
    const q = BigInt(num);
    const g = gcd(p, q) || 1n;
    return { num: p / g, den: q / g };
  }

  // The frame of another type at the same real time, rounded as asked
  // (halves go up for "nearest") and wrapped into that type's day.
  convert(type, opts) {
    const to = countInfo(type);
    const { rounding = "nearest", rate: from, toRate } = options(opts);
    const a = from === undefined ? rateArg(this.#info.rate, "rate") : rateArg(from, "rate");
    const b = toRate === undefined ? rateArg(to.rate, "toRate") : rateArg(toRate, "toRate");
    const p = BigInt(this.count) * a.den * b.num;
    const q = a.num * b.den;
    let r;
    if (rounding === "down") r = p / q;
    else if (rounding === "up") r = (p + q - 1n) / q;
    else if (rounding === "nearest") r = (2n * p + q) / (2n * q);
    else throw new RangeError(`rounding must be "nearest", "down" or "up", got ${String(rounding)}`);
    return make(Number(r % BigInt(to.day)), to);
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
    const text = hexBytes(input);
    if (!info.hasCount) throw new InvalidTimecodeError(noCount(info), text);
    const drop = (input[0] & 0x40) !== 0;
    const color = (input[0] & 0x80) !== 0;
    const count = tc2Frame(Uint8Array.from(input), info.code | C.TC_FMT_BCD);
    if (strict) {
      const written = tc2String(count, info.code | C.TC_FMT_BCD);
      const masked = Uint8Array.of(input[0] & 0x3f, input[1], input[2], input[3]);
      if (count < 0 || count > info.maximum || !sameBytes(written, masked))
        throw new InvalidTimecodeError(
          `BCD bytes ${text} read as count ${count}, which is written ${hexBytes(written)}`,
          text,
        );
    }
    return { timecode: make(mod(count, info.day), info), drop, color };
  }

  toBytes() {
    return tc2String(this.count, this.type | C.TC_FMT_BYTES);
  }

  static fromBytes(bytes, type, opts) {
    const { strict = true } = options(opts);
    const input = bytesArg(bytes, "bytes");
    const info = typeInfo(type);
    const text = hexBytes(input);
    if (!info.hasCount) throw new InvalidTimecodeError(noCount(info), text);
    const count = tc2Frame(input, info.code | C.TC_FMT_BYTES);
    if (strict) {
      const written = tc2String(count, info.code | C.TC_FMT_BYTES);
      if (count < 0 || count > info.maximum || !sameBytes(written, input))
        throw new InvalidTimecodeError(
          `bytes ${text} read as count ${count}, which is written ${hexBytes(written)}`,
          text,
        );
    }
    return make(mod(count, info.day), info);
  }

  toPacked() {
    return tc2String(this.count, this.type | C.TC_FMT_PACKED);
  }

  static fromPacked(word, type, opts) {
    const { strict = true } = options(opts);
    const w = toWord(word, "word");
    const info = typeInfo(type);
    const text = hexWord(w);
    if (!info.hasCount) throw new InvalidTimecodeError(noCount(info), text);
    const count = tc2Frame(w, info.code | C.TC_FMT_PACKED);
    if (strict) {
      const written = tc2String(count, info.code | C.TC_FMT_PACKED);
      if (count < 0 || count > info.maximum || ((written ^ w) & 0x00ffefff) !== 0)
        throw new InvalidTimecodeError(
          `packed word ${text} read as count ${count}, which is written ${hexWord(written)}`,
          text,
        );
    }
    return make(mod(count, info.day), info);
  }
}

// The names of the types that have a count, in code order.
export const TYPE_NAMES = Object.freeze(TYPE_ROWS.map((row) => row[0]));

// The name of a type given as a name, code or TC_TYPE_ constant.
export function typeName(type) {
  return typeInfo(type).name;
}
