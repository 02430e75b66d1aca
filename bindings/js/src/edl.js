// Edit lists in the JS idiom: a list read by the C++ core in the
// WebAssembly module into its events and findings, and the core's
// operations on it (check, offset, conform, relabel), each giving a new
// list. Every rule, finding and reason is the core's; this file moves
// bytes in and out of the module and keeps its answers in objects.
import { describe } from "./raw.js";
import { isDuration, makeDuration, makeRange } from "./duration.js";
import { countInfo, makeTimecode, roundingArg, typeInfo } from "./timecode.js";

import { FileBytes, FileError, Reader, bytesOf, call as callFile, fileBytes, textArg } from "./file_calls.js";

// An operation refused: the core's findings, each with its line, column
// and reason; the message lists them as the tool does (LINE:COLUMN:
// REASON).
export class EdlError extends FileError {
  constructor(findings) {
    super(findings);
    this.name = "EdlError";
  }
}

const WHAT = "an edit list";

// Calls the module on the list's bytes and the list type, then each text
// and each word.
const call = (name, bytes, code, texts = [], words = []) =>
  callFile(name, [bytes, code, ...texts, ...words], WHAT, EdlReader);

class EdlReader extends Reader {
  // A timecode as written; its count is skipped, the ranges hold them.
  label() {
    const text = this.text();
    this.at += 8;
    return text;
  }
  range(info) {
    const has = this.word(), start = this.word(), frames = this.wide();
    return has ? makeRange(makeTimecode(start, info), makeDuration(frames, info)) : null;
  }
}

function readEvent(r) {
  const line = r.word();
  const info = typeInfo(r.word());
  const number = r.text(), reel = r.text(), channels = r.text(), transition = r.text();
  const channelBits = r.word();
  const hasFrames = r.word(), frames = r.wide();
  const labels = Object.freeze([r.label(), r.label(), r.label(), r.label()]);
  const source = r.range(info), record = r.range(info);
  const hasSpeed = r.word(), speedLine = r.word(), units = r.wide(), places = r.word();
  r.label();
  return Object.freeze({
    line,
    type: info.name,
    number,
    reel,
    channels,
    channelBits,
    transition,
    transitionFrames: hasFrames ? frames : null,
    source,
    record,
    speed: hasSpeed ? units / 10 ** places : null,
    speedLine: hasSpeed ? speedLine : null,
    labels,
  });
}

// A SPLIT line: its delay, a Duration of the labels in force, or null
// where it did not read, and the delay as written.
function readSplit(r) {
  const line = r.word();
  const info = typeInfo(r.word());
  const label = r.text();
  const has = r.word(), frames = r.wide();
  return Object.freeze({ line, type: info.name, delay: has ? makeDuration(frames, info) : null, label });
}

// An edit list: its bytes as given, the list type, its events and the
// findings of reading it.
export class EdlList extends FileBytes {
  #type;
  #events;
  #splits;

  constructor(bytes, type) {
    const own = bytesOf(bytes, WHAT);
    const info = countInfo(type);
    const r = call("tcv_edl_read", own, info.code);
    r.word();
    const events = [];
    for (let n = r.word(); n > 0; --n) events.push(readEvent(r));
    const findings = r.findings();
    const splits = [];
    for (let n = r.word(); n > 0; --n) splits.push(readSplit(r));
    super(own, findings);
    this.#type = info;
    this.#events = Object.freeze(events);
    this.#splits = Object.freeze(splits);
  }

  get type() {
    return this.#type.name;
  }
  get events() {
    return this.#events;
  }
  // The SPLIT lines' delays, in line order.
  get splits() {
    return this.#splits;
  }

  // The events as rows for a table: one plain object an event, with the
  // columns and names of the Python layer's to_frame.
  toRows() {
    return this.#events.map((e) => ({
      line: e.line,
      number: e.number,
      reel: e.reel,
      channels: e.channels,
      transition: e.transition,
      frames: e.transitionFrames,
      type: e.type,
      source_in: e.labels[0],
      source_out: e.labels[1],
      record_in: e.labels[2],
      record_out: e.labels[3],
      source: e.source,
      record: e.record,
      speed: e.speed,
    }));
  }

  // The findings of reading and of the checks, in line order.
  check() {
    return call("tcv_edl_check", fileBytes(this), this.#type.code).findings();
  }

  // Every timecode of the side ("record", "source" or "both") moved by a
  // signed number of frames, a duration label of the list type or a
  // Duration, which the core takes as its frames where its type has the
  // list's labels a second and refuses otherwise.
  offset(by, opts = {}) {
    const { side = "record" } = opts;
    let text, byCode = this.#type.code;
    if (typeof by === "number" || typeof by === "bigint") {
      if (!Number.isInteger(Number(by))) throw new RangeError(`offset must be a whole number of frames, got ${by}`);
      text = String(by);
    } else if (typeof by === "string") text = by;
    else if (isDuration(by)) {
      text = String(by.frames);
      byCode = typeInfo(by.type).code;
    } else throw new TypeError(`offset must be a number of frames, a Duration or a label, got ${describe(by)}`);
    return this.#run("tcv_edl_offset", this.#type, [textArg(text, "offset"), textArg(side, "side")], [byCode]);
  }

  // Every timecode moved to the type `to` by real time.
  conform(to, opts = {}) {
    const { rounding = "nearest" } = opts;
    const target = typeInfo(to);
    return this.#run("tcv_edl_conform", target.hasCount ? target : this.#type, [], [target.code, roundingArg(rounding)]);
  }

  // The same frame counts written as labels of `to`.
  relabel(to) {
    const target = typeInfo(to);
    return this.#run("tcv_edl_relabel", target.hasCount ? target : this.#type, [], [target.code]);
  }

  // The operation's new list, of the type `next`, or its refusal.
  #run(name, next, texts, words) {
    const r = call(name, fileBytes(this), this.#type.code, texts, words);
    const bytes = r.raw().slice();
    const findings = r.findings();
    if (findings.length !== 0) throw new EdlError(findings);
    return new EdlList(bytes, next.code);
  }

}

// The list read at the rate of the type.
export function read(list, type) {
  return new EdlList(list, type);
}

export const edl = Object.freeze({ read, EdlList, EdlError });
