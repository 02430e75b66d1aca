// The calls of the file readers in the WebAssembly module (edit lists,
// subtitles, captions): the bytes of a file and each text argument
// copied into blocks of the module's memory, the call made, and the block
// it answers with read as words, texts and findings. The layout of a
// block is the one abi/edl_abi.h describes.
import { lib } from "./instance.js";
import { describe, renewViews, typedArrayTag } from "./raw.js";

export const encoder = new TextEncoder();
// A BOM is a byte of the file like any other: kept in the text.
export const decoder = new TextDecoder("utf-8", { ignoreBOM: true });

// The message of a refusal: its findings as the tool lists them
// (LINE:COLUMN: REASON).
export const findingsMessage = (findings) => findings.map((f) => `${f.line}:${f.column}: ${f.reason}`).join("\n");

// The bytes of a file given as text (UTF-8) or bytes, copied; `what`
// names the file in the TypeError for anything else.
export function bytesOf(value, what) {
  if (typeof value === "string") return encoder.encode(value);
  if (typedArrayTag(value) === "Uint8Array") return Uint8Array.from(value);
  throw new TypeError(`${what} must be a string or a Uint8Array, got ${describe(value)}`);
}

export function textArg(value, name) {
  if (typeof value !== "string") throw new TypeError(`${name} must be a string, got ${describe(value)}`);
  return encoder.encode(value);
}

// Calls the module: each Uint8Array argument is copied into a block of
// its memory and passed as a pointer and a size, any other as it is.
// Reads the block it answers with (a RangeError with the reason where an
// argument was refused, or where the module is out of memory) and frees
// every block.
export function call(name, args, what, ReaderClass = Reader) {
  const blocks = [];
  let answer = 0;
  const outOfMemory = `${what} does not fit the module's memory`;
  try {
    const passed = [];
    for (const a of args) {
      if (!(a instanceof Uint8Array)) {
        passed.push(a);
        continue;
      }
      const at = lib.tcv_edl_alloc(a.length);
      if (at === 0) throw new RangeError(outOfMemory);
      blocks.push(at);
      renewViews().set(a, at);
      passed.push(at, a.length);
    }
    answer = lib[name](...passed);
    if (answer === 0) throw new RangeError(outOfMemory);
    const heap = renewViews();
    const size = new DataView(heap.buffer, answer, 4).getUint32(0, true);
    const reader = new ReaderClass(heap.slice(answer, answer + size));
    reader.word(); // the size
    if (reader.word() !== 0) throw new RangeError(reader.text());
    return reader;
  } finally {
    for (const at of blocks) lib.tcv_edl_free(at);
    if (answer !== 0) lib.tcv_edl_free(answer);
  }
}

// An operation refused: the core's findings, each with its line, column
// and reason; the message lists them as the tool does. Each kind of file
// has its own subclass.
export class FileError extends Error {
  constructor(findings) {
    super(findingsMessage(findings));
    this.findings = findings;
  }
}

let heldBytes;

// What a file object of the core's readers is beside its values: the
// bytes it was given or an operation wrote, given back as a copy or as
// text, and the findings of reading them. The bytes stay private to the
// file modules, which read them with fileBytes().
export class FileBytes {
  #bytes;
  #findings;

  constructor(bytes, findings) {
    this.#bytes = bytes;
    this.#findings = findings;
  }

  static {
    heldBytes = (file) => file.#bytes;
  }

  get findings() {
    return this.#findings;
  }
  get ok() {
    return this.#findings.length === 0;
  }

  // The file's bytes: those given for a no-op.
  toBytes() {
    return this.#bytes.slice();
  }

  // The bytes as UTF-8 text (a byte that is not UTF-8 reads as U+FFFD;
  // toBytes keeps it).
  toString() {
    return decoder.decode(this.#bytes);
  }
}

// The bytes a file object holds, not copied.
export const fileBytes = (file) => heldBytes(file);

export class Reader {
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
  // A 64-bit number; those of the file calls (frames, milliseconds) are
  // well within a safe integer.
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
}
