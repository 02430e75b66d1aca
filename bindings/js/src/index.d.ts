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

export declare class InvalidTimecodeError extends Error {
  constructor(reason: string, text: string);
  readonly reason: string;
  /** The input: the text, or the bytes or word written in hex. */
  readonly text: string;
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
  /** other.count - this.count; TypeError for another type. */
  until(other: Timecode): number;
  /** this.count - other.count. */
  since(other: Timecode): number;
  equals(other: unknown): boolean;
  /** -1, 0 or 1 by count; TypeError for values of different types. */
  static compare(a: Timecode, b: Timecode): -1 | 0 | 1;
  /** Seconds from midnight, exact, in lowest terms. */
  readonly seconds: { num: bigint; den: bigint };
  convert(
    type: TypeArg,
    options?: { rounding?: Rounding; rate?: RateArg; toRate?: RateArg },
  ): Timecode;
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
