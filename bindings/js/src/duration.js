// Durations and time ranges in the JS idiom, as timecode.js keeps
// timecodes: immutable objects, errors by kind. A Duration is a signed
// number of frames of a type with no bound of a day; a TimeRange is a
// start Timecode and a Duration of zero or more frames with an exclusive
// end. Every label, verdict, limit and reason comes from the C++ core in
// the WebAssembly module; this file converts arguments, keeps the core's
// answers in objects and throws.
import {
  DURATION_ABS,
  DURATION_DIVMOD,
  DURATION_FLOOR_DIV,
  DURATION_MINUS,
  DURATION_NEGATE,
  DURATION_PLUS,
  DURATION_TIMES,
  RANGE_INTERSECTION,
  RANGE_OVERLAPS,
  RANGE_UNION,
  describe,
  durationArith,
  durationConvert,
  durationFormat,
  durationFromSeconds,
  durationFromTimeString,
  durationMove,
  durationParse,
  durationSeconds,
  durationTimeString,
  exactReason,
  first,
  rangeBetween,
  rangeBetweenLabels,
  rangeCombine,
  rangeContains,
  rangeConvert,
  rangeFormat,
  rangeMake,
  rangeParse,
  rangeShifted,
  reason,
  second,
} from "./raw.js";
import {
  CLOCK_KEYS,
  INT64,
  InvalidTimecodeError,
  Timecode,
  clockRate,
  convertOptions,
  convertRates,
  countInfo,
  isTimecode,
  jsonArg,
  makeTimecode,
  options,
  requireText,
  roundingArg,
  secondsArg,
  timeStringArgs,
  typeInfo,
} from "./timecode.js";

const TRUSTED = Symbol("trusted");
export const makeDuration = (frames, info) => new Duration(frames, info, TRUSTED);

// Whether a value is a Duration or a TimeRange made here: brand checks,
// which ask no Proxy trap or prototype.
export let isDuration;
let isRange;

// The core's frames as a Duration, refused with the core's reason where
// a Number cannot hold them exactly.
function fromCore(frames, info) {
  const why = exactReason(frames);
  if (why !== "") throw new RangeError(why);
  return makeDuration(Number(frames), info);
}

// A whole number given as a Number or a BigInt, as a BigInt of 64 bits.
function integerArg(value, name) {
  if (typeof value === "bigint") {
    if (!INT64(value)) throw new RangeError(`${name} must fit 64 bits, got ${value}`);
    return value;
  }
  if (typeof value !== "number")
    throw new TypeError(`${name} must be an integer, got ${describe(value)}`);
  if (!Number.isInteger(value)) throw new RangeError(`${name} must be an integer, got ${value}`);
  if (Math.abs(value) >= 2 ** 63) throw new RangeError(`${name} must fit 64 bits, got ${value}`);
  return BigInt(value);
}

// The frames and type code of an operand: a Duration, or a whole number
// of frames of `info`'s type.
function framesOf(value, info, name) {
  if (isDuration(value)) return [BigInt(value.frames), value.type];
  if (typeof value !== "number" && typeof value !== "bigint")
    throw new TypeError(`${name} must be a Duration or an integer, got ${describe(value)}`);
  return [integerArg(value, name), info.code];
}

// A duration or range has one text form: format takes no options.
function noOptions(opts) {
  if (opts !== undefined) throw new TypeError(`format takes no options, got ${describe(opts)}`);
}

// The error of a refusal between two types (a TypeError) or of one of
// value (a RangeError), with the core's reason.
const refusal = (sameType) => (sameType ? new RangeError(reason()) : new TypeError(reason()));

export class Duration {
  #frames;
  #info;

  static {
    isDuration = (value) => value !== null && typeof value === "object" && #frames in value;
  }

  // A whole number of frames (a Number or a BigInt) or a duration label,
  // read strictly, of a type with a count.
  constructor(framesOrLabel, type) {
    if (arguments[2] === TRUSTED) {
      this.#frames = framesOrLabel;
      this.#info = type;
      return;
    }
    const info = countInfo(type);
    let frames;
    if (typeof framesOrLabel === "string") {
      if (!durationParse(framesOrLabel, info.code))
        throw new InvalidTimecodeError(reason(), framesOrLabel);
      frames = first();
    } else if (typeof framesOrLabel === "number" || typeof framesOrLabel === "bigint") {
      frames = integerArg(framesOrLabel, "frames");
    } else {
      throw new TypeError(`frames must be a number, a BigInt or a duration label, got ${describe(framesOrLabel)}`);
    }
    const why = exactReason(frames);
    if (why !== "") throw new RangeError(why);
    this.#frames = Number(frames);
    this.#info = info;
  }

  static parse(text, type) {
    requireText(text);
    return new Duration(text, type);
  }

  get frames() {
    return this.#frames;
  }

  // The type code.
  get type() {
    return this.#info.code;
  }

  get typeName() {
    return this.#info.name;
  }

  // The frames, so that Number(d) and d + 1 are numbers and durations
  // sort with < and >; `${d}` is still the label.
  valueOf() {
    return this.#frames;
  }

  // [-]HH:MM:SS and the type's separator before the frames, hours past 24
  // as needed: -00:00:10;00, 34:46:26;04.
  format(opts) {
    noOptions(opts);
    return durationFormat(BigInt(this.#frames), this.#info.code);
  }

  toString() {
    return this.format();
  }

  // {"duration": "-00:00:10;00", "type": "df"}, which fromJSON reads back.
  toJSON() {
    return { duration: this.format(), type: this.#info.name };
  }

  static fromJSON(value) {
    const { duration, type } = jsonArg(value, "duration");
    return new Duration(duration, type);
  }

  [Symbol.for("nodejs.util.inspect.custom")]() {
    return `Duration(${this.#frames}, '${this.#info.name}')`;
  }

  #arith(op, operand = 0n, operandCode = this.#info.code) {
    const ok = durationArith(op, BigInt(this.#frames), this.#info.code, operand, operandCode);
    if (!ok) throw refusal(operandCode === this.#info.code);
    return fromCore(first(), this.#info);
  }

  // A Duration of the same type, or a whole number of its frames.
  plus(other) {
    return this.#arith(DURATION_PLUS, ...framesOf(other, this.#info, "other"));
  }

  minus(other) {
    return this.#arith(DURATION_MINUS, ...framesOf(other, this.#info, "other"));
  }

  negate() {
    return this.#arith(DURATION_NEGATE);
  }

  abs() {
    return this.#arith(DURATION_ABS);
  }

  times(factor) {
    return this.#arith(DURATION_TIMES, integerArg(factor, "factor"));
  }

  // Rounded toward minus infinity.
  div(divisor) {
    return this.#arith(DURATION_FLOOR_DIV, integerArg(divisor, "divisor"));
  }

  // [quotient, remainder]: the floor quotient, and the remainder with the
  // divisor's sign, so that frames is quotient * divisor + remainder.
  divmod(divisor) {
    const d = integerArg(divisor, "divisor");
    if (!durationArith(DURATION_DIVMOD, BigInt(this.#frames), this.#info.code, d, this.#info.code))
      throw new RangeError(reason());
    const remainder = second();
    return [fromCore(first(), this.#info), fromCore(remainder, this.#info)];
  }

  // A Duration of the same type and frames, or a number or BigInt equal
  // to the frames; a Duration of another type is unequal.
  equals(other) {
    if (isDuration(other)) return other.type === this.type && other.frames === this.#frames;
    if (typeof other === "number") return other === this.#frames;
    if (typeof other === "bigint") return other === BigInt(this.#frames);
    return false;
  }

  // -1, 0 or 1 against a Duration of the same type (a TypeError with the
  // core's reason for another type) or a whole number of frames.
  compareTo(other) {
    if (isDuration(other)) {
      if (other.type !== this.type) this.#arith(DURATION_MINUS, 0n, other.type);
      return Math.sign(this.#frames - other.frames);
    }
    if (typeof other === "bigint") {
      const f = BigInt(this.#frames);
      return f < other ? -1 : f > other ? 1 : 0;
    }
    if (typeof other !== "number")
      throw new TypeError(`other must be a Duration or an integer, got ${describe(other)}`);
    if (!Number.isInteger(other)) throw new RangeError(`other must be an integer, got ${other}`);
    return Math.sign(this.#frames - other);
  }

  static compare(a, b) {
    if (!isDuration(a)) throw new TypeError(`a must be a Duration, got ${describe(a)}`);
    return a.compareTo(b);
  }

  // The real time in seconds, exact, in lowest terms, as BigInts.
  get seconds() {
    if (!durationSeconds(BigInt(this.#frames), this.#info.code, null)) throw new RangeError(reason());
    return { num: first(), den: second() };
  }

  // [-]HH:MM:SS.mmm, hours past 24 as needed; the options of
  // Timecode#toTimeString.
  toTimeString(opts) {
    const text = durationTimeString(BigInt(this.#frames), this.#info.code, ...timeStringArgs(opts));
    if (text === null) throw new RangeError(reason());
    return text;
  }

  // The frames at a real time, which may be negative: the magnitude
  // rounded as asked (down is toward zero) and the sign put back.
  static fromSeconds(seconds, type, opts) {
    const info = countInfo(type);
    const { rounding = "nearest", rate } = options(opts, CLOCK_KEYS);
    const way = roundingArg(rounding);
    const given = clockRate(rate);
    const [num, den] = secondsArg(seconds, info, given, true);
    if (!durationFromSeconds(num, den, info.code, way, given)) throw new RangeError(reason());
    return fromCore(first(), info);
  }

  // An optional '-' and a clock time HH:MM:SS with up to nine places
  // after '.' or ',', as fromSeconds.
  static fromTimeString(text, type, opts) {
    requireText(text);
    const info = countInfo(type);
    const { rounding = "nearest", rate } = options(opts, CLOCK_KEYS);
    if (!durationFromTimeString(text, info.code, roundingArg(rounding), clockRate(rate)))
      throw new InvalidTimecodeError(reason(), text);
    return fromCore(first(), info);
  }

  // The frames of another type that last the same real time, rounded in
  // magnitude; options as Timecode#convert's, or the rounding's name.
  convert(type, opts) {
    const to = countInfo(type);
    const { rounding = "nearest", rate, toRate } = convertOptions(opts);
    const way = roundingArg(rounding);
    const rates = convertRates(rate, toRate);
    if (!durationConvert(BigInt(this.#frames), this.#info.code, to.code, way, rates))
      throw new RangeError(reason());
    return fromCore(first(), to);
  }
}

// The range the core made, its start and frames left in PAIR.
function madeRange(info) {
  const start = Number(first());
  return makeRange(makeTimecode(start, info), fromCore(second(), info));
}

export const makeRange = (start, duration) => new TimeRange(start, duration, TRUSTED);

function requireRange(value, name) {
  if (!isRange(value)) throw new TypeError(`${name} must be a TimeRange, got ${describe(value)}`);
}

function requireTimecode(value, name) {
  if (!isTimecode(value)) throw new TypeError(`${name} must be a Timecode, got ${describe(value)}`);
}

export class TimeRange {
  #start;
  #duration;

  static {
    isRange = (value) => value !== null && typeof value === "object" && #start in value;
  }

  // A start Timecode and a Duration of its type of zero or more frames,
  // or a whole number of frames.
  constructor(start, duration) {
    if (arguments[2] === TRUSTED) {
      this.#start = start;
      this.#duration = duration;
      return;
    }
    requireTimecode(start, "start");
    const info = countInfo(start.type);
    const [frames, code] = framesOf(duration, info, "duration");
    if (!rangeMake(start.count, start.type, frames, code)) throw refusal(code === start.type);
    this.#start = start;
    this.#duration = fromCore(second(), info);
  }

  // The range from an in to an out (exclusive), each a Timecode or a
  // label read strictly in `type` or the other's type; an out before the
  // in crosses midnight.
  static between(inPoint, outPoint, type) {
    if (typeof inPoint === "string" && typeof outPoint === "string") {
      // The core words the refusal of a type without a count, as it reads
      // the labels.
      const info = typeInfo(type);
      if (!rangeBetweenLabels(inPoint, outPoint, info.code)) {
        const why = reason();
        throw new InvalidTimecodeError(why, why.startsWith("out: ") ? outPoint : inPoint);
      }
      return madeRange(info);
    }
    const given = type === undefined ? null : countInfo(type);
    const a = pointArg(inPoint, "in", given ?? (isTimecode(outPoint) ? countInfo(outPoint.type) : null));
    const b = pointArg(outPoint, "out", given ?? countInfo(a.type));
    if (!rangeBetween(a.count, a.type, b.count, b.type)) throw new TypeError(reason());
    return madeRange(countInfo(a.type));
  }

  // IN/OUT, the out counted from the midnight before the in:
  // 23:59:50;00/24:00:10;00.
  static parse(text, type) {
    requireText(text);
    const info = typeInfo(type);
    if (!rangeParse(text, info.code)) throw new InvalidTimecodeError(reason(), text);
    return madeRange(info);
  }

  static fromJSON(value) {
    const { range, type } = jsonArg(value, "range", "text");
    return TimeRange.parse(range, type);
  }

  get start() {
    return this.#start;
  }

  get duration() {
    return this.#duration;
  }

  // The first frame after the range, wrapped into the day.
  get end() {
    const s = this.#start;
    return makeTimecode(durationMove(s.count, s.type, BigInt(this.#duration.frames), s.type, false),
      countInfo(s.type));
  }

  // The type code.
  get type() {
    return this.#start.type;
  }

  get typeName() {
    return this.#start.typeName;
  }

  format(opts) {
    noOptions(opts);
    return rangeFormat(this.#start.count, this.#start.type, BigInt(this.#duration.frames));
  }

  toString() {
    return this.format();
  }

  // {"range": "01:00:00;00/01:00:10;00", "type": "df"}.
  toJSON() {
    return { range: this.format(), type: this.#start.typeName };
  }

  [Symbol.for("nodejs.util.inspect.custom")]() {
    return `TimeRange('${this.format()}', '${this.#start.typeName}')`;
  }

  // Whether the timecode is one of the range's frames; never for a
  // timecode of another type.
  contains(timecode) {
    requireTimecode(timecode, "timecode");
    const s = this.#start;
    return rangeContains(s.count, s.type, BigInt(this.#duration.frames), timecode.count, timecode.type) === 1;
  }

  #combined(op, other) {
    requireRange(other, "other");
    const s = this.#start;
    const o = other.start;
    return rangeCombine(op, s.count, s.type, BigInt(this.#duration.frames), o.count, o.type,
      BigInt(other.duration.frames));
  }

  // Whether the ranges have a frame in common.
  overlaps(other) {
    return this.#combined(RANGE_OVERLAPS, other) === 1;
  }

  // The frames the ranges have in common.
  intersection(other) {
    if (!this.#combined(RANGE_INTERSECTION, other)) throw refusal(other.type === this.type);
    return madeRange(countInfo(this.type));
  }

  // The frames of two ranges that touch or overlap.
  union(other) {
    if (!this.#combined(RANGE_UNION, other)) throw refusal(other.type === this.type);
    return madeRange(countInfo(this.type));
  }

  // The range of the same frames from a start moved by a Duration (or a
  // number of frames), wrapped into the day.
  shifted(offset) {
    const info = countInfo(this.type);
    const [frames, code] = framesOf(offset, info, "offset");
    const s = this.#start;
    if (!rangeShifted(s.count, s.type, BigInt(this.#duration.frames), frames, code))
      throw refusal(code === s.type);
    return madeRange(info);
  }

  // The range's timecodes in order from its start, wrapping at midnight.
  *frames() {
    const s = this.#start;
    for (let i = 0, n = this.#duration.frames; i < n; ++i) yield s.add(i);
  }

  // The range of another type from the real times of this range's start
  // and end, each rounded the same way, so that ranges that touch still
  // touch; options as Timecode#convert's, or the rounding's name.
  convert(type, opts) {
    const to = countInfo(type);
    const { rounding = "nearest", rate, toRate } = convertOptions(opts);
    const way = roundingArg(rounding);
    const rates = convertRates(rate, toRate);
    const s = this.#start;
    if (!rangeConvert(s.count, s.type, BigInt(this.#duration.frames), to.code, way, rates))
      throw new RangeError(reason());
    return madeRange(to);
  }

  equals(other) {
    return isRange(other) && other.start.equals(this.#start) && other.duration.equals(this.#duration);
  }
}

// An in or out point: a Timecode, or a label read strictly in `info`'s
// type.
function pointArg(value, name, info) {
  if (isTimecode(value)) return value;
  if (typeof value !== "string")
    throw new TypeError(`${name} must be a Timecode or a label, got ${describe(value)}`);
  if (info === null) throw new TypeError(`${name}: a label needs a type, given or of the other point`);
  return Timecode.parse(value, info.code);
}
