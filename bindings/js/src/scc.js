// Caption files (SCC) in the JS idiom: a file read by the
// C++ core in the WebAssembly module into its captions and findings, and
// the core's operations on it (check, shift, relabel), each giving a new
// file. Every rule, finding and reason is the core's; this file moves
// bytes in and out of the module and keeps its answers in objects.
import { describe } from "./raw.js";
import { isDuration } from "./duration.js";
import { makeTimecode, typeInfo } from "./timecode.js";
import { FileBytes, FileError, bytesOf, call as callFile, fileBytes, textArg } from "./file_calls.js";

// An operation refused: the core's findings, each with its line, column
// and reason; the message lists them as the tool does.
export class SccError extends FileError {
  constructor(findings) {
    super(findings);
    this.name = "SccError";
  }
}

const WHAT = "a caption file";
const call = (name, bytes, ...args) => callFile(name, [bytes, ...args], WHAT);

function readCaption(r) {
  const line = r.word();
  const label = r.text();
  const has = r.word(), count = r.word();
  const info = typeInfo(r.word());
  const words = r.text();
  return Object.freeze({ line, label, type: info.name, timecode: has ? makeTimecode(count, info) : null, words });
}

// A caption file: its bytes as given, the type of its labels ("df" or
// "ndf", as its first timecode says), its captions and the findings of
// reading it.
export class CaptionFile extends FileBytes {
  #type;
  #typeLine;
  #captions;

  constructor(bytes) {
    const own = bytesOf(bytes, WHAT);
    const r = call("tcv_scc_read", own);
    const type = typeInfo(r.word()).name;
    const typeLine = r.word();
    const captions = [];
    for (let n = r.word(); n > 0; --n) captions.push(readCaption(r));
    super(own, r.findings());
    this.#type = type;
    this.#typeLine = typeLine;
    this.#captions = Object.freeze(captions);
  }

  get type() {
    return this.#type;
  }
  // The line of the timecode that says the type, or null where none does.
  get typeLine() {
    return this.#typeLine === 0 ? null : this.#typeLine;
  }
  get captions() {
    return this.#captions;
  }

  // The findings of reading and of the checks, in line order.
  check() {
    return call("tcv_scc_check", fileBytes(this)).findings();
  }

  // Every timecode moved by a signed number of frames, a duration label of
  // the file's labels, or a Duration, which the core takes as its frames
  // where it is one of 29.97 frames a second and refuses otherwise.
  shift(by) {
    if (isDuration(by)) return this.#run("tcv_scc_shift_by", BigInt(by.frames), typeInfo(by.type).code);
    let text;
    if (typeof by === "number" || typeof by === "bigint") {
      if (!Number.isInteger(Number(by))) throw new RangeError(`shift must be a whole number of frames, got ${by}`);
      text = String(by);
    } else if (typeof by === "string") text = by;
    else throw new TypeError(`shift must be a number of frames, a Duration or a label, got ${describe(by)}`);
    return this.#run("tcv_scc_shift", textArg(text, "shift"));
  }

  // The same frame counts written as labels of `to`, df or ndf.
  relabel(to) {
    return this.#run("tcv_scc_relabel", typeInfo(to).code);
  }

  // The operation's new file, or its refusal.
  #run(name, ...args) {
    const r = call(name, fileBytes(this), ...args);
    const bytes = r.raw().slice();
    const findings = r.findings();
    if (findings.length !== 0) throw new SccError(findings);
    return new CaptionFile(bytes);
  }

}

// A caption file given as text or bytes.
export function read(file) {
  return new CaptionFile(file);
}

export const scc = Object.freeze({ read, CaptionFile, SccError });
