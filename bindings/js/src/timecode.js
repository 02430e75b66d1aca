// Timecode values in the JS idiom: immutable objects, errors by kind,
// numbers and BigInts. Every fact of a type, every verdict on a label,
// count or binary form, and every reason comes from the C++ core in the
// WebAssembly module; this file converts arguments, keeps the core's
// answers in objects and throws.
import * as C from "./constants.js";
import {
  STRICT_COLONS,
  STRICT_DIGITS,
  STRICT_SHORT,
  bcdFlags,
  CHUNK,
  combine,
  convertReason,
  convertValue,
  countReason,
  describe,
  editorFlags,
  fieldsOf,
  formatChunk,
  formatValue,
  fromBcd,
  fromBytes,
  fromPacked,
  isTypedArray,
  ownBytes,
  fromSeconds as frameAtSeconds,
  fromTimeString as frameAtClock,
  offsetValue,
  otherTypeReason,
  durationChunk,
  parseChunk,
  parseLenient,
  parseStrict,
  rateFromReal,
  rateOfText,
  reason,
  roundingOf,
  secondsOf,
  spellings,
  tc2String,
  toBcdValue,
  toTimeString as clockOf,
  toWord,
  typeCodes,
  typeFacts as factsOf,
  typeFromNumber,
  typeFromSpelling,
  durationBetween,
  durationMove,
  exactFraction,
  exactSeconds,
  first,
  second,
  typedArrayTag,
  typedLength,
} from "./raw.js";
import { Duration, isDuration, makeDuration } from "./duration.js";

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

// Spellings other than the exact names that the core has resolved, so
// that a type spelt "DF" or "29.97" is asked for once; bounded, as the
// spellings a program uses are few.
const bySpelling = new Map();

// Types given as numbers, as the core reads them (a named type's code is
// that type, 25 is pal, 29.97 df): every named code asked at load, others
// once each, bounded as bySpelling is.
const byNumber = new Map();
for (const code of typeCodes()) byNumber.set(code, byCode[typeFromNumber(String(code))]);

// The facts of a type given as a code, a TC_TYPE_ constant, a name in any
// case or a rate spelling; the core resolves a spelling and words the
// refusal.
function typeInfo(type) {
  if (typeof type === "number") {
    const info = byNumber.get(type);
    if (info) return info;
    const code = typeFromNumber(String(type));
    if (code < 0) throw new RangeError(reason());
    if (byNumber.size < 512) byNumber.set(type, byCode[code]);
    return byCode[code];
  }
  if (typeof type === "string") {
    const info = byName.get(type) ?? bySpelling.get(type);
    if (info) return info;
    const code = typeFromSpelling(type);
    if (code < 0) throw new RangeError(reason());
    if (bySpelling.size < 256) bySpelling.set(type, byCode[code]);
    return byCode[code];
  }
  if (type === undefined || type === null) {
    typeFromSpelling(null);
    throw new TypeError(reason());
  }
  throw new TypeError(
    `type must be a type name, rate spelling, code or TC_TYPE_ constant, got ${describe(type)}`,
  );
}

// typeInfo of a type given as a code or an exact name, as most calls give
// it, found without the call, which is kept out of the callers so that
// the engine inlines the rest of a hot call into them.
// The name last found is compared first: a program mostly names one type.
let lastName = "df";
let lastNamed = byName.get(lastName);
const knownType = (type) =>
  (typeof type === "number" ? (type & 0xff) === type && byCode[type]
    : type === lastName ? lastNamed : namedType(type)) || typeInfo(type);

function namedType(type) {
  const info = byName.get(type);
  if (info !== undefined) [lastName, lastNamed] = [type, info];
  return info;
}

// The facts of a type that has a count; a value of irig cannot be made.
function countInfo(type) {
  const info = typeInfo(type);
  if (!info.hasCount) throw new RangeError(info.noCount);
  return info;
}

// reason says why, text holds what was given and, for a label of a
// column, index its place in the column, which the message names.
export class InvalidTimecodeError extends Error {
  constructor(reason, text, index) {
    super(index === undefined ? reason : `labels[${index}]: ${reason}`);
    this.name = "InvalidTimecodeError";
    this.reason = reason;
    this.text = text;
    if (index !== undefined) this.index = index;
  }
}

const EMPTY = Object.freeze({});

// The options of a call, each read once from the caller's object into one
// the call owns: an own key the call does not take (a misspelling, a
// symbol) is a TypeError, never ignored.
function options(opts, known) {
  if (opts === undefined) return EMPTY;
  if (opts === null || typeof opts !== "object" || isTypedArray(opts))
    throw new TypeError(`options must be an object, got ${describe(opts)}`);
  for (const key of Reflect.ownKeys(opts))
    if (!known.includes(key))
      throw new TypeError(
        `unknown option ${typeof key === "symbol" ? String(key) : `'${key}'`}; this call takes ${known.join(", ")}`,
      );
  const own = {};
  for (const key of known) own[key] = opts[key];
  return own;
}

// A yes-or-no option: true, false or left out, never a truthy value.
function flag(value, name, otherwise = false) {
  if (value === undefined) return otherwise;
  if (typeof value !== "boolean")
    throw new TypeError(`option ${name} must be true or false, got ${describe(value)}`);
  return value;
}

// The readers take the writer's options too, so that the options that
// wrote a label read it back; a type letter is read with or without
// `suffix`.
// suffix and editor are taken so that format's options read back what
// they wrote: a type letter, and ':' before the frames, are read anyway.
const PARSE_KEYS = ["strict", "colons", "digits", "short", "suffix", "editor"];
const CHECK_KEYS = ["colons", "digits", "short", "suffix", "editor"];
const FORMAT_KEYS = ["short", "suffix", "colons", "digits", "editor"];
const CLOCK_KEYS = ["rounding", "rate"];
const TIME_STRING_KEYS = ["decimal", "places", "rate"];
const CONVERT_KEYS = ["rounding", "rate", "toRate"];
const BCD_KEYS = ["drop", "color"];
const READ_KEYS = ["strict"];

function requireText(text) {
  if (typeof text !== "string")
    throw new TypeError(`text must be a string, got ${describe(text)}`);
}

// The option bits of the strict check from options already read.
function strictBits({ colons, digits, short, suffix, editor }) {
  flag(suffix, "suffix");
  flag(editor, "editor");
  return (flag(colons, "colons") ? STRICT_COLONS : 0) | (flag(digits, "digits") ? STRICT_DIGITS : 0) |
    (flag(short, "short") ? STRICT_SHORT : 0);
}

// The reason why text is not a valid label of the type, or null.
export function checkLabel(text, type, opts) {
  requireText(text);
  const info = typeInfo(type);
  const bits = strictBits(options(opts, CHECK_KEYS));
  return parseStrict(text, info.code, bits) < 0 ? reason() : null;
}

export function isValid(text, type, opts) {
  return checkLabel(text, type, opts) === null;
}

// A rate given as rate options take one (a number, a BigInt, "N",
// "N/D", a decimal or {num, den}), read by the core, as {num, den} BigInts
// in lowest terms; a RangeError with the core's reason for a bad one.
export function parseRate(value) {
  const [num, den] = rateArg(value, "rate");
  return { num, den };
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

const INT64_MIN = -(2n ** 63n);
const INT64_MAX = 2n ** 63n - 1n;

// An integer of a rate as the core reads it in a rate's text: a number
// (any size) or a BigInt.
function termText(v, name, part) {
  if (typeof v === "bigint") return v.toString();
  if (typeof v === "number" && Number.isInteger(v)) return BigInt(v).toString();
  throw new TypeError(`${name}: ${part} must be an integer, got ${describe(v)}`);
}

// A rate given as a number, a BigInt, a string N, N/D or a decimal, or
// {num, den}, as two BigInts of 64 bits. The core reads it: a safe
// integer, a BigInt or {num, den} as its text N or N/D (as the Python
// layer hands an int), a string as it is, any other number as a real
// rate (as Python hands a float); its reason is the RangeError's message.
function rateArg(value, name) {
  let rate;
  if (typeof value === "number") {
    rate = Number.isSafeInteger(value) ? rateOfText(String(value)) : rateFromReal(value);
  } else if (typeof value === "bigint") {
    rate = rateOfText(value.toString());
  } else if (typeof value === "string") {
    rate = rateOfText(value);
  } else if (value !== null && typeof value === "object" && !isTypedArray(value)) {
    const { num, den = 1 } = value;
    rate = rateOfText(`${termText(num, name, "num")}/${termText(den, name, "den")}`);
  } else {
    throw new TypeError(
      `${name} must be a number, an "N/D" string or {num, den}, got ${describe(value)}`,
    );
  }
  if (rate === null) throw new RangeError(reason());
  return rate;
}

// The number of a rounding, by the core's names.
function roundingArg(rounding) {
  if (typeof rounding !== "string")
    throw new TypeError(`rounding must be a string, the name of a rounding, got ${describe(rounding)}`);
  const way = roundingOf(rounding);
  if (way < 0) throw new RangeError(reason());
  return way;
}

// The rate of a clock-time call: null for the type's own.
const clockRate = (rate) => (rate === undefined ? null : rateArg(rate, "rate"));

// A frame offset for add and subtract: an integer (number or BigInt) or a
// label of the value's type read strictly, meaning its count, as a BigInt
// of 64 bits for the core, which wraps the value into the day. A BigInt
// past 64 bits is first reduced by whole days, as the Python layer does
// with an int. A value is combined by the core, which checks its type.
function offsetIn(info, n, subtract) {
  let frames;
  if (typeof n === "bigint") {
    frames = n;
  } else if (typeof n === "string") {
    const count = parseStrict(n, info.code, 0);
    if (count < 0) throw new InvalidTimecodeError(reason(), n);
    frames = BigInt(count);
  } else if (typeof n !== "number") {
    throw new TypeError(`n must be an integer, a label or a Timecode, got ${describe(n)}`);
  } else if (!Number.isSafeInteger(n)) {
    throw new RangeError(`n must be a safe integer, got ${n}`);
  } else {
    frames = BigInt(n);
  }
  if (subtract) frames = -frames;
  return INT64(frames) ? frames : frames % BigInt(info.day);
}

const INT64 = (v) => v >= INT64_MIN && v <= INT64_MAX;
const gcd = (a, b) => {
  while (b !== 0n) [a, b] = [b, a % b];
  return a < 0n ? -a : a;
};

// Seconds as the BigInts [num, den] of the 64-bit terms that the core's
// seconds readers take, for a value of the type at `rate` (a duration's
// where `duration`): a number is its exact binary value (0.3 is a little
// less than 3/10), as a float is in the Python layer; a BigInt is whole
// seconds; {num, den} is as given (the form that `seconds` returns). The
// core brings a number, and a fraction past 64 bits, to terms that land
// on the frame the exact time lands on.
function secondsArg(value, info, rate, duration = false) {
  if (typeof value === "number") {
    if (!exactSeconds(value, info.code, rate, duration)) throw new RangeError(reason());
    return [first(), second()];
  }
  let num;
  let den = 1n;
  if (typeof value === "bigint") {
    num = value;
  } else if (value !== null && typeof value === "object") {
    ({ num, den = 1n } = value);
    for (const [part, v] of [["num", num], ["den", den]])
      if (typeof v !== "bigint" && !Number.isSafeInteger(v))
        throw new TypeError(`seconds: ${part} must be an integer, got ${describe(v)}`);
    [num, den] = [BigInt(num), BigInt(den)];
    // Refused by the core for its denominator.
    if (den <= 0n) return [INT64(num) ? num : 0n, INT64(den) ? den : INT64_MIN];
  } else {
    throw new TypeError(`seconds must be a number, a BigInt or {num, den}, got ${describe(value)}`);
  }
  const g = gcd(num, den);
  if (g > 1n) [num, den] = [num / g, den / g];
  if (INT64(num) && INT64(den)) return [num, den];
  const made = exactFraction(num < 0n, num < 0n ? -num : num, den, info.code, rate, duration);
  if (made === null) throw new RangeError(`seconds: num and den are too long to read`);
  if (!made) throw new RangeError(reason());
  return [first(), second()];
}

// The label and type of the form toJSON writes, {"timecode": label,
// "type": name}, given as an object or its JSON text, each read once. A
// text that is no JSON is a RangeError (its SyntaxError is the cause),
// another form a TypeError. A duration's form has the key "duration", a
// range's "range" and its text.
function jsonArg(value, key = "timecode", what = "label") {
  let form = value;
  if (typeof value === "string") {
    try {
      form = JSON.parse(value);
    } catch (error) {
      throw new RangeError(`text is not JSON: ${error.message}`, { cause: error });
    }
  }
  const expected = `expected {"${key}": ${what}, "type": name} or its JSON text`;
  if (form === null || typeof form !== "object" || Array.isArray(form))
    throw new TypeError(`${expected}, got ${describe(form)}`);
  const { [key]: text, type } = form;
  if (typeof text !== "string")
    throw new TypeError(`${expected}; its ${key} is ${describe(text)}`);
  if (typeof type !== "string")
    throw new TypeError(`${expected}; its type is ${describe(type)}`);
  return { [key]: text, type };
}

function sameType(a, b) {
  if (!isTimecode(b))
    throw new TypeError(`other must be a Timecode, got ${describe(b)}`);
  const why = otherTypeReason(a.type, b.type);
  if (why !== "") throw new TypeError(why);
}

// The input of a binary reader as an error's text.
const hex2 = (b) => b.toString(16).toUpperCase().padStart(2, "0");
const hexWord = (w) => "0x" + (w >>> 0).toString(16).toUpperCase().padStart(8, "0");

// The bytes of a word of ownBytes, byte 0 first, as an error's text.
const hexOfWord = (word) => [0, 8, 16, 24].map((shift) => hex2((word >>> shift) & 0xff)).join(" ");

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

// The count of a label read under parse's options, or -1.
function parseWith(text, code, opts) {
  const own = options(opts, PARSE_KEYS);
  if (flag(own.strict, "strict", true)) return parseStrict(text, code, strictBits(own));
  strictBits(own); // still only booleans
  return parseLenient(text, code);
}

const FULL_TEXT = C.TC_FULL | C.TC_SEPARATORS;

// The TC_ text flags of format's options for a type.
function formatFlags(code, opts) {
  const { short, suffix, colons, digits, editor } = options(opts, FORMAT_KEYS);
  let flags = 0;
  // The editors' form: ':' before the frames, ';' for drop frame. It
  // says where each mark goes, so it takes neither of the other two.
  if (flag(editor, "editor")) {
    if (flag(colons, "colons") || flag(digits, "digits"))
      throw new TypeError("editor takes neither colons nor digits");
    flags |= editorFlags(code);
  }
  if (!flag(short, "short")) flags |= C.TC_FULL;
  if (!flag(digits, "digits")) flags |= C.TC_SEPARATORS;
  if (flag(suffix, "suffix")) flags |= C.TC_SUFFIX;
  if (flag(colons, "colons")) flags |= C.TC_COLONS;
  return flags;
}
const TRUSTED = Symbol("trusted");
const make = (count, info) => new Timecode(count, info, TRUSTED);

// Whether a value is a Timecode made here: a brand check, which asks no
// Proxy trap or prototype.
let isTimecode;

export class Timecode {
  #count;
  #info;

  static {
    isTimecode = (value) => value !== null && typeof value === "object" && #count in value;
  }

  constructor(count, type) {
    // Values this file makes already hold a count of the day: `type` is
    // then the facts of the type, passed with the module's own token.
    if (arguments[2] === TRUSTED) {
      this.#count = count;
      this.#info = type;
      return;
    }
    const info = countInfo(type);
    if (typeof count === "string") {
      const read = parseStrict(count, info.code, 0);
      if (read < 0) throw new InvalidTimecodeError(reason(), count);
      this.#count = read;
    } else {
      this.#count = countArg(count, info);
    }
    this.#info = info;
  }

  // The count, so that Number(tc) and tc + 1 are numbers; `${tc}` is
  // still the label.
  valueOf() {
    return this.#count;
  }

  // Hours, minutes, seconds and frames as the label shows them.
  get fields() {
    const [hours, minutes, seconds, frames] = fieldsOf(this.#count, this.#info.code);
    return Object.freeze({ hours, minutes, seconds, frames });
  }

  // {"timecode": "01:00:00;00", "type": "df"}, which fromJSON reads back.
  toJSON() {
    return { timecode: this.format(), type: this.#info.name };
  }

  static fromJSON(value) {
    const { timecode, type } = jsonArg(value);
    return Timecode.parse(timecode, type);
  }

  // The frame at a real time from midnight, at the type's real rate or
  // `rate`, rounded as asked and wrapped into the day.
  static fromSeconds(seconds, type, opts) {
    const info = countInfo(type);
    const { rounding = "nearest", rate } = options(opts, CLOCK_KEYS);
    const way = roundingArg(rounding);
    const given = clockRate(rate);
    const [num, den] = secondsArg(seconds, info, given);
    const count = frameAtSeconds(num, den, info.code, way, given);
    if (count < 0) throw new RangeError(reason());
    return make(count, info);
  }

  // The real time as a clock time, HH:MM:SS.mmm; decimal "," gives the
  // subtitle form HH:MM:SS,mmm.
  toTimeString(opts) {
    const text = clockOf(this.#count, this.#info.code, ...timeStringArgs(opts));
    if (text === null) throw new RangeError(reason());
    return text;
  }

  // The frame at a clock time HH:MM:SS with up to nine places after '.'
  // or ',', as fromSeconds.
  static fromTimeString(text, type, opts) {
    requireText(text);
    const info = countInfo(type);
    const { rounding = "nearest", rate } = options(opts, CLOCK_KEYS);
    const count = frameAtClock(text, info.code, roundingArg(rounding), clockRate(rate));
    if (count < 0) throw new InvalidTimecodeError(reason(), text);
    return make(count, info);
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
    if (typeof text !== "string") requireText(text);
    const info = knownType(type);
    const count = opts === undefined ? parseStrict(text, info.code, 0) : parseWith(text, info.code, opts);
    if (count < 0) throw new InvalidTimecodeError(reason(), text);
    return make(count, info);
  }

  format(opts) {
    const flags = opts === undefined ? FULL_TEXT : formatFlags(this.#info.code, opts);
    return formatValue(this.#count, this.#info.code, flags);
  }

  toString(opts) {
    return this.format(opts);
  }

  add(n) {
    const info = this.#info;
    if (isTimecode(n)) return this.#combined(n, false);
    return make(offsetValue(this.#count, info.code, offsetIn(info, n, false)), info);
  }

  subtract(n) {
    const info = this.#info;
    if (isTimecode(n)) return this.#combined(n, true);
    return make(offsetValue(this.#count, info.code, offsetIn(info, n, true)), info);
  }

  #combined(other, subtract) {
    const count = combine(this.#count, this.#info.code, other.count, other.type, subtract);
    if (count < 0) throw new TypeError(reason());
    return make(count, this.#info);
  }

  // This value moved by a Duration, wrapped into the day; anything else
  // as add takes it.
  plus(n) {
    if (isDuration(n)) return this.#moved(n, false);
    return this.add(n);
  }

  // The Duration from another value to this one, signed and without
  // wrapping (the frames from `n` to this); or this value moved back by a
  // Duration, or by anything subtract takes.
  minus(n) {
    const info = this.#info;
    if (isTimecode(n)) {
      // The frames from this value to the other, negated, so that the
      // reason between types names this value's type as the one expected.
      if (!durationBetween(this.#count, info.code, n.count, n.type)) throw new TypeError(reason());
      return makeDuration(-Number(first()) + 0, info);
    }
    if (isDuration(n)) return this.#moved(n, true);
    return this.subtract(n);
  }

  #moved(duration, subtract) {
    const count = durationMove(this.#count, this.#info.code, BigInt(duration.frames), duration.type,
      subtract);
    if (count < 0) throw new TypeError(reason());
    return make(count, this.#info);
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
    return isTimecode(other) && other.type === this.type && other.count === this.count;
  }

  static compare(a, b) {
    if (!isTimecode(a))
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
    const { rounding = "nearest", rate: from, toRate } = convertOptions(opts);
    const way = roundingArg(rounding);
    const rates = convertRates(from, toRate);
    const count = convertValue(this.#count, this.#info.code, to.code, way, rates);
    if (count < 0) throw new RangeError(convertReason(this.#count, this.#info.code, to.code, rates));
    return make(count, to);
  }

  toBcd(opts) {
    const { drop, color } = options(opts, BCD_KEYS);
    return toBcdValue(this.#count, this.#info.code, flag(drop, "drop"), flag(color, "color"));
  }

  // The value and the drop and color flags of byte 0. The caller's bytes
  // are never modified.
  static fromBcd(bytes, type, opts) {
    const strict = flag(options(opts, READ_KEYS).strict, "strict", true);
    const input = ownBytes(bytes, "bytes");
    const info = typeInfo(type);
    const count = fromBcd(input, info.code, strict);
    if (count < 0) throw new InvalidTimecodeError(reason(), hexOfWord(input));
    const { drop, color } = bcdFlags();
    return { timecode: make(count, info), drop, color };
  }

  toBytes() {
    return tc2String(this.count, this.type | C.TC_FMT_BYTES);
  }

  static fromBytes(bytes, type, opts) {
    const strict = flag(options(opts, READ_KEYS).strict, "strict", true);
    const input = ownBytes(bytes, "bytes");
    const info = typeInfo(type);
    const count = fromBytes(input, info.code, strict);
    if (count < 0) throw new InvalidTimecodeError(reason(), hexOfWord(input));
    return make(count, info);
  }

  toPacked() {
    return tc2String(this.count, this.type | C.TC_FMT_PACKED);
  }

  static fromPacked(word, type, opts) {
    const strict = flag(options(opts, READ_KEYS).strict, "strict", true);
    const w = toWord(word, "word");
    const info = typeInfo(type);
    const count = fromPacked(w, info.code, strict);
    if (count < 0) throw new InvalidTimecodeError(reason(), hexWord(w));
    return make(count, info);
  }
}

// The mark's code, the places and the rate of a clock time's options.
function timeStringArgs(opts) {
  const { decimal = ".", places = 3, rate } = options(opts, TIME_STRING_KEYS);
  if (typeof decimal !== "string" || decimal.length !== 1)
    throw new TypeError(`decimal must be one character, got ${describe(decimal)}`);
  if (!Number.isInteger(places) || places < 0)
    throw new RangeError(`places must be a whole number, got ${String(places)}`);
  return [decimal.charCodeAt(0), Math.min(places, 0xffffffff), clockRate(rate)];
}

// The options of a conversion: an object of CONVERT_KEYS, or the name of
// a rounding alone.
function convertOptions(opts) {
  return typeof opts === "string" ? { rounding: opts } : options(opts, CONVERT_KEYS);
}

// The rates of a conversion for the core: null for the types' own, or
// four BigInts with a num of 0n for a type's own.
function convertRates(from, toRate) {
  if (from === undefined && toRate === undefined) return null;
  const [num, den] = from === undefined ? [0n, 1n] : rateArg(from, "rate");
  const [toNum, toDen] = toRate === undefined ? [0n, 1n] : rateArg(toRate, "toRate");
  return [num, den, toNum, toDen];
}

// For duration.js: the argument readers and the maker of values.
export {
  INT64,
  INT64_MAX,
  INT64_MIN,
  CLOCK_KEYS,
  clockRate,
  convertOptions,
  convertRates,
  countInfo,
  isTimecode,
  jsonArg,
  make as makeTimecode,
  options,
  requireText,
  roundingArg,
  secondsArg,
  timeStringArgs,
  typeInfo,
};

// The names of the types that have a count, in code order.
export const TYPE_NAMES = Object.freeze(withCount);

// The name of a type given as a name in any case, a rate spelling, a
// code or a TC_TYPE_ constant.
export function typeName(type) {
  return typeInfo(type).name;
}

// The core's rate spellings and the type each names, in table order; the
// names of TYPE_NAMES are spellings too, in any case.
export const TYPE_SPELLINGS = Object.freeze(
  spellings().map(([spelling, code]) => Object.freeze({ spelling, type: byCode[code].name })),
);

// Columns: many counts or labels in one call of the module per chunk of
// CHUNK items. Each chunk's items are read once into memory the call
// owns before the module's memory is written, so that no getter or
// Proxy trap runs between the writing and the reading of a chunk.

const COUNTS_KINDS = "a Uint32Array, another typed array of numbers or an array of numbers";

// The number of items of a column: an array's length, or a typed array's
// own (never a subclass's getter).
function columnLength(column, name, kinds) {
  if (Array.isArray(column)) return column.length;
  if (typedArrayTag(column) !== undefined) return typedLength(column);
  throw new TypeError(`${name} must be ${kinds}, got ${describe(column)}`);
}

// The error for a count of a column that is not one of the day: the one
// that Timecode(count, type) gives, naming the index.
function countItemError(count, index, info) {
  try {
    countArg(count, info);
  } catch (error) {
    return new error.constructor(`counts[${index}]: ${error.message}`);
  }
  return new RangeError(`counts[${index}]: ${countReason(BigInt(count), info.code)}`);
}

// The label of each count, as new Timecode(count, type).format(opts)
// writes it.
export function formatMany(counts, type, opts) {
  const info = countInfo(type);
  const flags = opts === undefined ? FULL_TEXT : formatFlags(info.code, opts);
  const n = columnLength(counts, "counts", COUNTS_KINDS);
  const labels = new Array(n);
  const own = new Uint32Array(Math.min(n, CHUNK));
  for (let start = 0; start < n; start += CHUNK) {
    const m = Math.min(CHUNK, n - start);
    let good = m;
    let bad;
    for (let i = 0; i < m; ++i) {
      const count = counts[start + i];
      if (count >>> 0 !== count) {
        good = i;
        bad = count;
        break;
      }
      own[i] = count;
    }
    const written = formatChunk(own, good, info.code, flags, labels, start);
    if (written < good) throw countItemError(own[written], start + written, info);
    if (good < m) throw countItemError(bad, start + good, info);
  }
  return labels;
}

// errors: "raise" (false) or "coerce" (true).
function errorsArg(errors) {
  if (errors === undefined || errors === "raise") return false;
  if (errors === "coerce") return true;
  const got = typeof errors === "string" ? `'${errors}'` : describe(errors);
  throw new (typeof errors === "string" ? RangeError : TypeError)(
    `errors must be "raise" or "coerce", got ${got}`,
  );
}

const PARSE_MANY_KEYS = [...PARSE_KEYS, "errors", "duration"];

// The count of each label as an Int32Array, as Timecode.parse(label,
// type, opts) reads it; under duration: true, the frames of each duration
// label as a Float64Array, as Duration.parse(label, type) reads it.
// errors "raise" (the default): the first text that is not a label
// throws InvalidTimecodeError naming its index (a duration whose frames
// no Number holds exactly, a RangeError); "coerce": each such text, and
// each item that is no string, gives -1 (NaN for durations).
export function parseMany(labels, type, opts) {
  const info = countInfo(type);
  let strict = true;
  let bits = 0;
  let coerce = false;
  let durations = false;
  if (opts !== undefined) {
    const own = options(opts, PARSE_MANY_KEYS);
    durations = flag(own.duration, "duration");
    if (durations && PARSE_KEYS.some((key) => own[key] !== undefined))
      throw new TypeError("durations are read strictly in their one form: duration takes no strict or form option");
    strict = flag(own.strict, "strict", true);
    bits = strictBits(own);
    coerce = errorsArg(own.errors);
  }
  if (!Array.isArray(labels))
    throw new TypeError(`labels must be an array of strings, got ${describe(labels)}`);
  const n = labels.length;
  const counts = durations ? new Float64Array(n) : new Int32Array(n);
  const none = durations ? NaN : -1;
  const texts = new Array(Math.min(n, CHUNK));
  for (let start = 0; start < n; start += CHUNK) {
    const m = Math.min(CHUNK, n - start);
    let good = m;
    let bad;
    let others = null; // items that are no string, under coerce
    for (let i = 0; i < m; ++i) {
      const text = labels[start + i];
      if (typeof text === "string") {
        texts[i] = text;
      } else if (coerce) {
        texts[i] = "";
        (others ??= []).push(i);
      } else {
        good = i;
        bad = text;
        break;
      }
    }
    for (let k = 0; k < good; ) {
      k = durations
        ? durationChunk(texts, k, good, info.code, coerce, counts, start)
        : parseChunk(texts, k, good, info.code, bits, strict, coerce, counts, start);
      if (k < 0) {
        const at = -k - 1;
        throw durations ? durationItemError(texts[at], start + at, info)
          : new InvalidTimecodeError(reason(), texts[at], start + at);
      }
    }
    if (good < m)
      throw new TypeError(`labels[${start + good}] must be a string, got ${describe(bad)}`);
    if (others !== null) for (const i of others) counts[start + i] = none;
  }
  return counts;
}

// The error of a duration label of a column that Duration.parse refuses:
// InvalidTimecodeError for a text that is no duration label, RangeError
// for one whose frames no Number holds exactly; naming the index.
function durationItemError(text, index, info) {
  try {
    Duration.parse(text, info.code);
  } catch (error) {
    if (error instanceof InvalidTimecodeError) return new InvalidTimecodeError(error.reason, text, index);
    return new error.constructor(`labels[${index}]: ${error.message}`);
  }
  return new RangeError(`labels[${index}]: ${reason()}`);
}
