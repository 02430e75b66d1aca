// Declarations of every export of the tcconv package.

/** A type word: a TC_TYPE_ code OR-ed with a TC_FMT_ selector and flags.
 * Any integer that fits 32 bits, signed or unsigned. */
export type TypeWord = number;

/** A type of the value layer: its name in any case ("df", "DF"), a rate
 * spelling ("29.97", "23.98df"), its code or a TC_TYPE_ constant. */
export type TypeArg = TypeName | RateSpelling | (string & {}) | number;

/** The rate spellings of the library's table; TYPE_SPELLINGS maps each to
 * its type. */
export type RateSpelling =
  | "24" | "30" | "29.97ndf" | "29.97" | "29.97df" | "25" | "50"
  | "59.94" | "59.94df" | "60" | "23.976" | "23.98" | "23.98df";

export type TypeName =
  | "film"
  | "ndf"
  | "df"
  | "pal"
  | "pal50"
  | "df5994"
  | "df5994b"
  | "ndf60"
  | "hundredths"
  | "film2398"
  | "df2398"
  | "irig";

export declare const TC_TYPE_MASK: number;
export declare const TC_FMT_MASK: number;
export declare const TC_TYPE_FILM: number;
export declare const TC_TYPE_NDF: number;
export declare const TC_TYPE_DF: number;
export declare const TC_TYPE_PAL: number;
export declare const TC_TYPE_PAL_720P: number;
export declare const TC_TYPE_DF_720P: number;
export declare const TC_TYPE_DF_720P_B: number;
export declare const TC_TYPE_NDF_720P: number;
export declare const TC_TYPE_HUNDREDTHS: number;
export declare const TC_TYPE_IRIG: number;
export declare const TC_TYPE_FILM_2398: number;
export declare const TC_TYPE_FILM_2398_DF: number;
export declare const TC_FMT_TEXT: number;
export declare const TC_FMT_BCD: number;
export declare const TC_FMT_BYTES: number;
export declare const TC_FMT_PACKED: number;
export declare const TC_REVERSE: number;
export declare const TC_EXTENDED: number;
export declare const TC_SEPARATORS: number;
export declare const TC_FULL: number;
export declare const TC_SUFFIX: number;
export declare const TC_COLONS: number;
export declare const TC_BCD_DROP_BIT: number;
export declare const TC_BCD_COLOR_BIT: number;
export declare const TC_FRAME_PAIRS: number;
export declare const TC_IRIG_SUBTYPE: number;
export declare const TC_FIELDS: number;
export declare const TC_PACKED_SHIFTED: number;
export declare const TC_PACKED_MERGE: number;
export declare function TC_IRIG_TIME(
  hours: number,
  minutes: number,
  seconds: number,
  milliseconds: number,
): number;

/** Last valid count of one day for the type. */
export declare function tc2Maximum(tctype: TypeWord): number;
/** The count wrapped into one day. The count is the C call's signed
 * 32-bit count: one outside -2147483648..2147483647 is a RangeError with
 * the reason, never wrapped into 32 bits. */
export declare function tc2Range(count: number, tctype: TypeWord): number;
/** The type's display name. */
export declare function tctype2String(tctype: TypeWord): string;
/** The count as a timecode: text, 4 bytes for TC_FMT_BCD and TC_FMT_BYTES,
 * a 32-bit word for TC_FMT_PACKED (previous: the word whose outside bits
 * TC_PACKED_MERGE keeps). */
export declare function tc2String(
  count: number,
  tctype: TypeWord,
  previous?: number,
): string | Uint8Array | number;
/** The count of a timecode, or -1 for a type without a count. Text for the
 * text form (one byte per character, U+0000-U+00FF; a wider character
 * anywhere is a RangeError), 4 bytes for BCD and bytes (a Uint8Array of
 * any realm, read through its real byte length), a word for the packed
 * form. */
export declare function tc2Frame(
  input: string | Uint8Array | number,
  tctype: TypeWord,
): number;
/** The digits with separators between pairs counted from the end. */
export declare function tc2AddColons(digits: string, tctype: TypeWord): string;
/** User bits as eight upper-case hex digits. */
export declare function ub2String(bits: number, tctype?: TypeWord): string;
/** User bits read from up to eight hex digits after an optional "0x". */
export declare function ub2Value(text: string, tctype?: TypeWord): number;

export interface Rate {
  num: number;
  den: number;
}
/** A rate: a positive integer, "N" or "N/D", {num, den}, or a decimal
 * (23.976 or "23.976"): a whole number is that rate, one within 0.01 of
 * 24000/1001, 30000/1001, 48000/1001, 60000/1001 or 120000/1001 is that
 * rate, any other a RangeError. */
export type RateArg = number | bigint | string | { num: number | bigint; den?: number | bigint };
export type Rounding = "nearest" | "down" | "up";

export interface ParseOptions {
  /** Kept for callers: ":" before the frames is read for every type. */
  colons?: boolean;
  /** HHMMSSFF accepted. */
  digits?: boolean;
  /** The short form that format({short: true}) writes, as 10:00;00. */
  short?: boolean;
  /** Taken so that format's options read back what they wrote; a type
   * letter is read with or without it. */
  suffix?: boolean;
  /** Taken as suffix is: the editors' form is read with or without it. */
  editor?: boolean;
}

/** The four fields of a label as it shows them. */
export interface Fields {
  readonly hours: number;
  readonly minutes: number;
  readonly seconds: number;
  readonly frames: number;
}

/** The form that toJSON() writes and fromJSON() reads. */
export interface TimecodeJSON {
  timecode: string;
  type: string;
}

export interface ClockOptions {
  /** Rounding to a frame: "nearest" (halves up, the default), "down", "up". */
  rounding?: Rounding;
  /** Frames per second in place of the type's real rate. */
  rate?: RateArg;
}

export interface FormatOptions {
  short?: boolean;
  suffix?: boolean;
  colons?: boolean;
  digits?: boolean;
  /** The editors' form: ":" before the frames of a non-drop type, ";" for
   * drop frame (01:00:00:00 at 25, 01:00:00;00 at 29.97 drop frame); with
   * colons or digits a TypeError. parse reads it back. */
  editor?: boolean;
}

export interface ConvertOptions {
  /** "nearest" (halves up, the default), "down" or "up". */
  rounding?: Rounding;
  /** The source's frames per second in place of its type's real rate. */
  rate?: RateArg;
  /** The target's frames per second in place of its type's real rate. */
  toRate?: RateArg;
}

export interface TimeStringOptions {
  decimal?: "." | ",";
  /** Decimal places, 0-9 (3). */
  places?: number;
  rate?: RateArg;
}

/** Seconds: a number at its exact binary value, whole seconds as a
 * BigInt, or an exact fraction {num, den}, the form of `seconds`. */
export type SecondsArg = number | bigint | { num: number | bigint; den?: number | bigint };

export declare class InvalidTimecodeError extends Error {
  /** With an index, the message is "labels[index]: reason". */
  constructor(reason: string, text: string, index?: number);
  readonly reason: string;
  /** The input: the text, or the bytes or word written in hex. */
  readonly text: string;
  /** For a label of parseMany's column, its place in the column. */
  readonly index?: number;
}

/** Options are plain objects of the keys each call names, each true,
 * false or left out where it is a yes-or-no option: another key or a
 * truthy non-boolean is a TypeError. */
export declare class Timecode {
  /** A count (RangeError outside 0..day-1) or a label, read strictly
   * (InvalidTimecodeError with the reason). */
  constructor(count: number | bigint | string, type: TypeArg);
  static parse(
    text: string,
    type: TypeArg,
    options?: ParseOptions & { strict?: boolean },
  ): Timecode;
  readonly count: number;
  /** The type code. */
  readonly type: number;
  readonly typeName: TypeName;
  format(options?: FormatOptions): string;
  toString(options?: FormatOptions): string;
  /** The count: Number(tc) and tc + 1 are numbers; `${tc}` is the label. */
  valueOf(): number;
  /** Hours, minutes, seconds and frames as the label shows them. */
  readonly fields: Fields;
  /** {"timecode": "01:00:00;00", "type": "df"}. */
  toJSON(): TimecodeJSON;
  /** The value of toJSON()'s form, or of its JSON text; the label is read
   * strictly. A text that is no JSON is a RangeError, another form (a
   * label that is not a string, a type that is not a name) a TypeError. */
  static fromJSON(value: TimecodeJSON | string): Timecode;
  /** The frame at a real time from midnight, rounded, wrapped into the
   * day. A number is taken at its exact binary value; {num, den} is exact,
   * the form of `seconds`. */
  static fromSeconds(
    seconds: number | bigint | { num: number | bigint; den?: number | bigint },
    type: TypeArg,
    options?: ClockOptions,
  ): Timecode;
  /** The real time as HH:MM:SS.mmm (decimal "," for HH:MM:SS,mmm), with
   * places 0-9 (3), rounded halves up; hours may pass 23. */
  toTimeString(options?: { decimal?: "." | ","; places?: number; rate?: RateArg }): string;
  /** The frame at a clock time HH:MM:SS with up to nine places after "."
   * or ","; InvalidTimecodeError for another text. */
  static fromTimeString(text: string, type: TypeArg, options?: ClockOptions): Timecode;
  /** (count + n) mod day; n an integer, a label of the type read strictly
   * or a value of the same type (TypeError for another type). */
  add(n: number | bigint | string | Timecode): Timecode;
  subtract(n: number | bigint | string | Timecode): Timecode;
  /** This value moved by a Duration of its type (TypeError for another
   * type), wrapped into the day; anything else as add takes it. */
  plus(n: Duration | number | bigint | string | Timecode): Timecode;
  /** The Duration from another value of the type to this one, signed and
   * without wrapping (TypeError for another type); or this value moved
   * back by a Duration, or by anything subtract takes. */
  minus(other: Timecode): Duration;
  minus(n: Duration | number | bigint | string): Timecode;
  /** other.count - this.count; TypeError for another type. */
  until(other: Timecode): number;
  /** this.count - other.count. */
  since(other: Timecode): number;
  equals(other: unknown): boolean;
  /** -1, 0 or 1 by count; TypeError for values of different types. */
  static compare(a: Timecode, b: Timecode): -1 | 0 | 1;
  /** Seconds from midnight, exact, in lowest terms. */
  readonly seconds: { num: bigint; den: bigint };
  /** The frame of another type at the same real time; options, or the
   * rounding's name alone. */
  convert(type: TypeArg, options?: ConvertOptions | Rounding): Timecode;
  toBcd(options?: { drop?: boolean; color?: boolean }): Uint8Array;
  static fromBcd(
    bytes: Uint8Array,
    type: TypeArg,
    options?: { strict?: boolean },
  ): { timecode: Timecode; drop: boolean; color: boolean };
  toBytes(): Uint8Array;
  static fromBytes(
    bytes: Uint8Array,
    type: TypeArg,
    options?: { strict?: boolean },
  ): Timecode;
  toPacked(): number;
  static fromPacked(
    word: number,
    type: TypeArg,
    options?: { strict?: boolean },
  ): Timecode;
}

/** The facts of a type as the library's core keeps them. */
export interface TypeFacts {
  readonly name: TypeName;
  /** The TC_TYPE_ code. */
  readonly code: number;
  /** Labels per second; 0 for a type without a count (irig). */
  readonly labels: number;
  /** Labels missing at the start of each minute not a multiple of ten. */
  readonly dropped: number;
  /** Whether the label at index 1199 mod 1200 is missing (df2398). */
  readonly skipsOneIn1200: boolean;
  /** Real frames per second, in lowest terms. */
  readonly rate: Readonly<Rate>;
  /** Frames in one day: counts are 0..day-1; 0 without a count. */
  readonly day: number;
  /** The character before the frames; null for a type without labels. */
  readonly separator: string | null;
  /** The type letter written after a space; null where there is none. */
  readonly letter: string | null;
  /** Whether the reader takes the separator as naming this type. */
  readonly separatorIsMark: boolean;
  readonly description: string;
}
/** The facts of a type given as name, code or constant. */
export declare function typeFacts(type: TypeArg): TypeFacts;

/** The names of the eleven types that have a count, in code order. */
export declare const TYPE_NAMES: readonly TypeName[];
/** The rate spellings and the type each names, in the library's order;
 * every name is also a spelling, in any case. */
export declare const TYPE_SPELLINGS: readonly { readonly spelling: RateSpelling; readonly type: TypeName }[];
/** The name of a type given as name or rate spelling (any case), code or
 * constant; RangeError listing the choices for an unknown spelling,
 * TypeError when no type is given. */
export declare function typeName(type: TypeArg): TypeName;
/** Frames per second of the type's real rate. */
export declare function rate(type: TypeArg): Rate;
/** A rate as the rate options read it, in lowest terms; RangeError with
 * the reason for a bad one. */
export declare function parseRate(rate: RateArg): { num: bigint; den: bigint };
export declare function isValid(
  text: string,
  type: TypeArg,
  options?: ParseOptions,
): boolean;
/** Why text is not a valid label of the type, or null. */
export declare function checkLabel(
  text: string,
  type: TypeArg,
  options?: ParseOptions,
): string | null;

/** The form that Duration#toJSON() writes and Duration.fromJSON() reads. */
export interface DurationJSON {
  duration: string;
  type: string;
}

/** A signed whole number of frames of a type with a count, with no bound
 * of a day: the length of a programme, the gap between two events, an
 * offset. Frames are a Number: past 2^53 - 1 either way a RangeError with
 * the reason. */
export declare class Duration {
  /** Frames (a Number or a BigInt; RangeError past 2^53 - 1) or a
   * duration label, read strictly (InvalidTimecodeError with the
   * reason): [-]HH:MM:SS and the type's separator or ":" before the
   * frames, two or more digits of hours. */
  constructor(framesOrLabel: number | bigint | string, type: TypeArg);
  static parse(label: string, type: TypeArg): Duration;
  readonly frames: number;
  /** The type code. */
  readonly type: number;
  readonly typeName: TypeName;
  /** The frames: Number(d) and d + 1 are numbers; `${d}` is the label. */
  valueOf(): number;
  /** -00:00:10;00, 34:46:26;04: the label of |frames| mod the day, 24
   * hours added per whole day, "-" before a negative duration. */
  format(): string;
  toString(): string;
  /** {"duration": "-00:00:10;00", "type": "df"}. */
  toJSON(): DurationJSON;
  static fromJSON(value: DurationJSON | string): Duration;
  /** A Duration of the type, or a number of its frames; TypeError for a
   * Duration of another type, RangeError past 2^53 - 1. */
  plus(other: Duration | number | bigint): Duration;
  minus(other: Duration | number | bigint): Duration;
  negate(): Duration;
  abs(): Duration;
  times(factor: number | bigint): Duration;
  /** The quotient rounded toward minus infinity; RangeError for 0. */
  div(divisor: number | bigint): Duration;
  /** [floor quotient, remainder with the divisor's sign]. */
  divmod(divisor: number | bigint): [Duration, Duration];
  /** True for a Duration of the same type and frames, or a number or
   * BigInt equal to the frames. */
  equals(other: unknown): boolean;
  /** -1, 0 or 1 against a Duration of the type (TypeError for another
   * type) or a number of frames. */
  compareTo(other: Duration | number | bigint): -1 | 0 | 1;
  static compare(a: Duration, b: Duration | number | bigint): -1 | 0 | 1;
  /** The real time, exact, in lowest terms, negative for a negative
   * duration. */
  readonly seconds: { num: bigint; den: bigint };
  /** [-]HH:MM:SS.mmm, hours past 24 as needed. */
  toTimeString(options?: TimeStringOptions): string;
  /** The frames at a real time, which may be negative: the magnitude
   * rounded ("down" is toward zero), the sign put back. */
  static fromSeconds(seconds: SecondsArg, type: TypeArg, options?: ClockOptions): Duration;
  /** An optional "-" and a clock time, as fromSeconds. */
  static fromTimeString(text: string, type: TypeArg, options?: ClockOptions): Duration;
  /** The frames of another type that last the same real time, rounded in
   * magnitude. */
  convert(type: TypeArg, options?: ConvertOptions | Rounding): Duration;
}

/** The form that TimeRange#toJSON() writes and TimeRange.fromJSON() reads. */
export interface TimeRangeJSON {
  range: string;
  type: string;
}

/** A start Timecode and a Duration of its type of zero or more frames,
 * with an exclusive end that may pass midnight. Text form IN/OUT, the out
 * counted from the midnight before the in: 23:59:50;00/24:00:10;00. */
export declare class TimeRange {
  /** TypeError for a duration of another type, RangeError for a negative
   * one. */
  constructor(start: Timecode, duration: Duration | number | bigint);
  /** From an in to an out (exclusive), each a Timecode or a label read
   * strictly in `type` (needed when both are labels) or in the other's
   * type; an out before the in crosses midnight. */
  static between(inPoint: Timecode | string, outPoint: Timecode | string, type?: TypeArg): TimeRange;
  static parse(text: string, type: TypeArg): TimeRange;
  static fromJSON(value: TimeRangeJSON | string): TimeRange;
  readonly start: Timecode;
  /** The first frame after the range, wrapped into the day. */
  readonly end: Timecode;
  readonly duration: Duration;
  /** The type code. */
  readonly type: number;
  readonly typeName: TypeName;
  format(): string;
  toString(): string;
  /** {"range": "01:00:00;00/01:00:10;00", "type": "df"}. */
  toJSON(): TimeRangeJSON;
  /** Whether the timecode is one of the range's frames; false for another
   * type. */
  contains(timecode: Timecode): boolean;
  overlaps(other: TimeRange): boolean;
  /** The frames in common; RangeError where there are none or they lie
   * in two spans, TypeError for another type. */
  intersection(other: TimeRange): TimeRange;
  /** Two ranges that touch or overlap as one; RangeError otherwise. */
  union(other: TimeRange): TimeRange;
  /** The same frames from a start moved by a Duration or a number of
   * frames, wrapped into the day. */
  shifted(offset: Duration | number | bigint): TimeRange;
  /** The range's timecodes from its start, wrapping at midnight. */
  frames(): IterableIterator<Timecode>;
  /** The range of another type from the real times of the start and the
   * end, each rounded the same way: ranges that touch still touch. */
  convert(type: TypeArg, options?: ConvertOptions | Rounding): TimeRange;
  equals(other: unknown): boolean;
}

/** Counts as formatMany takes them: a Uint32Array, another typed array of
 * numbers or an array of numbers. */
export type CountColumn = ArrayLike<number>;

/** The label of each count, as new Timecode(count, type).format(options)
 * writes it, in one call of the module per chunk of counts. A count
 * outside the day is a RangeError, and one that is no integer a
 * RangeError or TypeError, naming its index: "counts[3]: ...". */
export declare function formatMany(
  counts: CountColumn,
  type: TypeArg,
  options?: FormatOptions,
): string[];

export interface ParseManyOptions extends ParseOptions {
  /** false: each text read as the reader reads it, wrapped into the day. */
  strict?: boolean;
  /** "raise" (the default): the first text that is not a label is an
   * InvalidTimecodeError naming its index, and an item that is no string
   * a TypeError; "coerce": each gives -1. */
  errors?: "raise" | "coerce";
}

export interface DurationColumnOptions {
  /** Read duration labels, as Duration.parse(label, type) reads them. */
  duration: true;
  /** "raise" (the default): the first text that is no duration is an
   * InvalidTimecodeError naming its index, frames past a Number's exact
   * integers a RangeError, an item that is no string a TypeError;
   * "coerce": each gives NaN. */
  errors?: "raise" | "coerce";
}

/** The count of each label, as Timecode.parse(label, type, options)
 * reads it, as an Int32Array; with { duration: true } the frames of each
 * duration label as a Float64Array (durations have one form: no strict
 * or form option). One call of the module per chunk of labels. */
export declare function parseMany<
  O extends (ParseManyOptions & { duration?: false }) | DurationColumnOptions = ParseManyOptions,
>(
  labels: readonly unknown[],
  type: TypeArg,
  options?: O,
): O extends { duration: true } ? Float64Array : Int32Array;

/** A fault in an edit list: where it stands (line and column from 1, the
 * column in bytes) and why, in the core's words. */
export interface EdlFinding {
  readonly line: number;
  readonly column: number;
  readonly reason: string;
}

/** One event line of an edit list. */
export interface EdlEvent {
  /** The line it stands on. */
  readonly line: number;
  /** The name of the type whose labels are in force (after an FCM line). */
  readonly type: TypeName;
  readonly number: string;
  readonly reel: string;
  /** The channels as written: "V", "A2", "AA/V", "B", ... */
  readonly channels: string;
  /** The channels, one bit each: V, then A1 to A31. */
  readonly channelBits: number;
  /** C, D, W, Wnnn, K, KB or KO as written. */
  readonly transition: string;
  /** The transition's duration in frames; null for a cut. */
  readonly transitionFrames: number | null;
  /** From in to out (exclusive); null where either timecode does not read. */
  readonly source: TimeRange | null;
  readonly record: TimeRange | null;
  /** The speed of its M2 line in frames a second (0 freezes, below 0
   * plays backwards), and that line; null without one. */
  readonly speed: number | null;
  readonly speedLine: number | null;
  /** The four timecodes as written: source in and out, record in and out. */
  readonly labels: readonly [string, string, string, string];
}

/** A SPLIT line: the delay between the picture and the sound of the event
 * below it. */
export interface EdlSplit {
  readonly line: number;
  /** The name of the type whose labels are in force. */
  readonly type: TypeName;
  /** A Duration of that type; null where the delay does not read. */
  readonly delay: Duration | null;
  /** The delay as written. */
  readonly label: string;
}

/** An event as a row of a table: the columns and names of the Python
 * layer's `to_frame()`. */
export interface EdlRow {
  readonly line: number;
  readonly number: string;
  readonly reel: string;
  readonly channels: string;
  readonly transition: string;
  /** The transition's duration in frames; null for a cut. */
  readonly frames: number | null;
  readonly type: TypeName;
  readonly source_in: string;
  readonly source_out: string;
  readonly record_in: string;
  readonly record_out: string;
  readonly source: TimeRange | null;
  readonly record: TimeRange | null;
  readonly speed: number | null;
}

/** An edit list read at the rate of a type, with every byte kept. */
export declare class EdlList {
  constructor(list: string | Uint8Array, type: TypeArg);
  /** The list type's name. */
  readonly type: TypeName;
  readonly events: readonly EdlEvent[];
  /** The findings of reading, in line order. */
  readonly findings: readonly EdlFinding[];
  /** The SPLIT lines' delays, in line order. */
  readonly splits: readonly EdlSplit[];
  /** No finding of reading. */
  readonly ok: boolean;
  /** The findings of reading and of the checks (durations, order,
   * overlaps), in line order. */
  check(): EdlFinding[];
  /** Every timecode of the side (record by default) moved by a signed
   * number of frames, a duration label of the list type or a Duration of
   * the list's labels a second (one of other labels a second is a
   * RangeError); SPLIT delays stay; an EdlError where a timecode would
   * fall below zero or past the day. */
  offset(
    by: number | bigint | Duration | string,
    options?: { side?: "record" | "source" | "both" },
  ): EdlList;
  /** Every timecode moved to the type `to` by real time; events that
   * touched still touch. The new list is of `to`. */
  conform(to: TypeArg, options?: { rounding?: Rounding }): EdlList;
  /** The same frame counts written as labels of `to`, a type of the same
   * labels a second. The new list is of `to`. */
  relabel(to: TypeArg): EdlList;
  /** The events as plain objects, one a row, for a table. */
  toRows(): EdlRow[];
  /** The list's bytes: those given, for a no-op. */
  toBytes(): Uint8Array;
  /** The bytes as UTF-8 text, a BOM kept. */
  toString(): string;
}

/** An operation refused: the core's findings; the message lists them as
 * LINE:COLUMN: REASON lines. */
export declare class EdlError extends Error {
  readonly findings: readonly EdlFinding[];
}

/** Edit lists (CMX 3600 and its common variants). */
export declare const edl: {
  /** The list read at the rate of the type (a type with a frame count). */
  read(list: string | Uint8Array, type: TypeArg): EdlList;
  readonly EdlList: typeof EdlList;
  readonly EdlError: typeof EdlError;
};
