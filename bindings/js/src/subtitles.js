// Subtitle files (SRT and WebVTT, told apart by the first line) in the JS
// idiom: a file read by the C++ core in the WebAssembly module into its
// cues and findings, and the core's operations on it (check, shift,
// conform, snap, the cues as labels), each giving a new file. Every rule,
// finding and reason is the core's; this file moves bytes in and out of
// the module and keeps its answers in objects. Times are whole
// milliseconds, as the file writes them.
import { describe } from "./raw.js";
import { makeDuration } from "./duration.js";
import { INT64_MAX, INT64_MIN, makeTimecode, rateArg, roundingArg, typeInfo } from "./timecode.js";
import { FileBytes, FileError, bytesOf, call as callFile, fileBytes, textArg } from "./file_calls.js";

// An operation refused: the core's findings, each with its line, column
// and reason; the message lists them as the tool does.
export class SubtitleError extends FileError {
  constructor(findings) {
    super(findings);
    this.name = "SubtitleError";
  }
}

const WHAT = "a subtitle file";
const call = (name, bytes, ...args) => callFile(name, [bytes, ...args], WHAT);

// A time as the module gives it: as written, and its milliseconds, or
// null where it did not read.
function time(r) {
  const label = r.text();
  const read = r.word(), ms = r.wide();
  return [label, read ? ms : null];
}

function readCue(r) {
  const ordinal = r.word(), line = r.word();
  const id = r.text();
  const [inLabel, inMs] = time(r), [outLabel, outMs] = time(r);
  const settings = r.text(), text = r.text();
  const timestamps = [];
  for (let n = r.word(); n > 0; --n) timestamps.push(r.wide());
  return Object.freeze({
    ordinal,
    line,
    id: id === "" ? null : id,
    inMs,
    outMs,
    labels: Object.freeze([inLabel, outLabel]),
    settings: settings === "" ? null : settings,
    text,
    timestamps: Object.freeze(timestamps),
  });
}

// The rounding of an operation's options, by the core's names.
const rounding = (opts) => roundingArg(opts.rounding ?? "nearest");

// A subtitle file: its bytes as given, its format ("SRT" or "WebVTT"),
// its cues and the findings of reading it.
export class SubtitleFile extends FileBytes {
  #format;
  #cues;

  constructor(bytes) {
    const own = bytesOf(bytes, WHAT);
    const r = call("tcv_subs_read", own);
    const format = r.text();
    const cues = [];
    for (let n = r.word(); n > 0; --n) cues.push(readCue(r));
    super(own, r.findings());
    this.#format = format;
    this.#cues = Object.freeze(cues);
  }

  get format() {
    return this.#format;
  }
  get cues() {
    return this.#cues;
  }

  // The findings of reading and of the checks, in line order.
  check() {
    return call("tcv_subs_check", fileBytes(this)).findings();
  }

  // Every time moved by a whole number of milliseconds (a number or a
  // BigInt), or by a shift as the tool's --by reads it: a signed clock
  // time ("-00:00:01.500") or decimal seconds ("-1.5").
  shift(by) {
    if (typeof by === "string") return this.#run("tcv_subs_shift_text", textArg(by, "shift"));
    if (typeof by === "bigint" || Number.isSafeInteger(by)) {
      // Past 64 bits, the largest shift of its sign, which the core
      // refuses as it refuses any shift past what a file writes.
      const ms = BigInt(by);
      return this.#run("tcv_subs_shift", ms < INT64_MIN ? INT64_MIN : ms > INT64_MAX ? INT64_MAX : ms);
    }
    if (typeof by === "number") throw new RangeError(`shift must be a whole number of milliseconds, got ${by}`);
    throw new TypeError(`shift must be a number of milliseconds or a text, got ${describe(by)}`);
  }

  // Every time multiplied by fromRate / toRate exactly (a file timed at
  // fromRate played at toRate), then rounded to the millisecond. The rates
  // are given as the value calls take one.
  conform(fromRate, toRate, opts = {}) {
    const [fromNum, fromDen] = rateArg(fromRate, "fromRate");
    const [toNum, toDen] = rateArg(toRate, "toRate");
    return this.#run("tcv_subs_conform", fromNum, fromDen, toNum, toDen, rounding(opts));
  }

  // Every time moved to a frame of the type, written as the millisecond
  // nearest it.
  snap(type, opts = {}) {
    return this.#run("tcv_subs_snap", typeInfo(type).code, rounding(opts));
  }

  // The cues as labels of the type: for each cue its id (its index or
  // identifier, else its ordinal), the line of its timing, the Timecodes
  // of the frames at its in and out (start and end) and the Duration
  // between them. Where a cue has none, a
  // SubtitleError with the findings, and the rows there are as `rows`.
  cueLabels(type, opts = {}) {
    const info = typeInfo(type);
    const r = call("tcv_subs_cues", fileBytes(this), info.code, rounding(opts));
    const rows = [];
    for (let n = r.word(); n > 0; --n) {
      const id = r.text(), line = r.word(), inCount = r.word(), outCount = r.word(), frames = r.wide();
      rows.push(Object.freeze({
        id,
        line,
        start: makeTimecode(inCount, info),
        end: makeTimecode(outCount, info),
        duration: makeDuration(frames, info),
      }));
    }
    Object.freeze(rows);
    const findings = r.findings();
    if (findings.length !== 0) throw Object.assign(new SubtitleError(findings), { rows });
    return rows;
  }

  // The operation's new file, or its refusal.
  #run(name, ...args) {
    const r = call(name, fileBytes(this), ...args);
    const bytes = r.raw().slice();
    const findings = r.findings();
    if (findings.length !== 0) throw new SubtitleError(findings);
    return new SubtitleFile(bytes);
  }

}

// A subtitle file given as text or bytes.
export function read(file) {
  return new SubtitleFile(file);
}

export const subtitles = Object.freeze({ read, SubtitleFile, SubtitleError });
