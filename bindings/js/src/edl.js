// Edit lists in the JS idiom: a list read by the C++ core in the
// WebAssembly module into its events and findings, and the core's
// operations on it (check, offset, conform, relabel), each giving a new
// list. Every rule, finding and reason is the core's; this file moves
// bytes in and out of the module and keeps its answers in objects.
import { lib } from "./instance.js";
import { describe, renewViews, typedArrayTag } from "./raw.js";
import { isDuration, makeDuration, makeRange } from "./duration.js";
import { countInfo, makeTimecode, roundingArg, typeInfo } from "./timecode.js";

const encoder = new TextEncoder();
// A BOM is a byte of the list like any other: kept in the text.
const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

// An operation refused: the core's findings, each with its line, column
// and reason; the message lists them as the tool does (LINE:COLUMN:
// REASON).
export class EdlError extends Error {
  constructor(findings) {
    super(findings.map((f) => `${f.line}:${f.column}: ${f.reason}`).join("\n"));
    this.name = "EdlError";
    this.findings = findings;
  }
}

// The bytes of a list given as text (UTF-8) or bytes, copied.
function bytesOf(value) {
  if (typeof value === "string") return encoder.encode(value);
  if (typedArrayTag(value) === "Uint8Array") return Uint8Array.from(value);
  throw new TypeError(`an edit list must be a string or a Uint8Array, got ${describe(value)}`);
}

function textArg(value, name) {
  if (typeof value !== "string") throw new TypeError(`${name} must be a string, got ${describe(value)}`);
  return encoder.encode(value);
}

const OUT_OF_MEMORY = "the edit list does not fit the module's memory";

// Calls the module on the list's bytes and the list type, then each text
// (as a pointer and a size) and each word, with the bytes and texts
// copied into blocks of its memory; reads the block it answers with, and
// frees every block.
function call(name, bytes, code, texts = [], words = []) {
  const blocks = [];
  let answer = 0;
  try {
    for (const b of [bytes, ...texts]) {
      const at = lib.tcv_edl_alloc(b.length);
      if (at === 0) throw new RangeError(OUT_OF_MEMORY);
      blocks.push(at);
      renewViews().set(b, at);
    }
    const textArgs = texts.flatMap((t, i) => [blocks[i + 1], t.length]);
    answer = lib[name](blocks[0], bytes.length, code, ...textArgs, ...words);
    if (answer === 0) throw new RangeError(OUT_OF_MEMORY);
    const heap = renewViews();
    const size = new DataView(heap.buffer, answer, 4).getUint32(0, true);
    const reader = new Reader(heap.slice(answer, answer + size));
    reader.word(); // the size
    if (reader.word() !== 0) throw new RangeError(reader.text());
    return reader;
  } finally {
    for (const at of blocks) lib.tcv_edl_free(at);
    if (answer !== 0) lib.tcv_edl_free(answer);
  }
}

class Reader {
  constructor(bytes) {
    this.bytes = bytes;
    this.view = new DataView(bytes.buffer);
    this.at = 0;
  }
  word() {
    const w = this.view.getUint32(this.at, true);
    this.at += 4;
    return w;
  }
  wide() {
    const v = this.view.getBigInt64(this.at, true);
    this.at += 8;
    return Number(v);
  }
  raw() {
    const n = this.word();
    const out = this.bytes.subarray(this.at, this.at + n);
    this.at += (n + 3) & ~3;
    return out;
  }
  text() {
    return decoder.decode(this.raw());
  }
  findings() {
    const out = [];
    for (let n = this.word(); n > 0; --n) {
      const line = this.word(), column = this.word();
      out.push(Object.freeze({ line, column, reason: this.text() }));
    }
    return Object.freeze(out);
  }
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
export class EdlList {
  #bytes;
  #type;
  #events;
  #findings;
  #splits;

  constructor(bytes, type) {
    this.#bytes = bytesOf(bytes);
    this.#type = countInfo(type);
    const r = call("tcv_edl_read", this.#bytes, this.#type.code);
    r.word();
    const events = [];
    for (let n = r.word(); n > 0; --n) events.push(readEvent(r));
    this.#events = Object.freeze(events);
    this.#findings = r.findings();
    const splits = [];
    for (let n = r.word(); n > 0; --n) splits.push(readSplit(r));
    this.#splits = Object.freeze(splits);
  }

  get type() {
    return this.#type.name;
  }
  get events() {
    return this.#events;
  }
  get findings() {
    return this.#findings;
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
  get ok() {
    return this.#findings.length === 0;
  }

  // The findings of reading and of the checks, in line order.
  check() {
    return call("tcv_edl_check", this.#bytes, this.#type.code).findings();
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
    const r = call(name, this.#bytes, this.#type.code, texts, words);
    const bytes = r.raw().slice();
    const findings = r.findings();
    if (findings.length !== 0) throw new EdlError(findings);
    return new EdlList(bytes, next.code);
  }

  // The list's bytes: those given for a no-op.
  toBytes() {
    return this.#bytes.slice();
  }

  // The bytes as UTF-8 text (a byte that is not UTF-8 reads as U+FFFD;
  // toBytes keeps it).
  toString() {
    return decoder.decode(this.#bytes);
  }
}

// The list read at the rate of the type.
export function read(list, type) {
  return new EdlList(list, type);
}

export const edl = Object.freeze({ read, EdlList, EdlError });
