// The WebAssembly module's exports, compiled asynchronously: browsers
// refuse to compile a module of this size on the main thread
// synchronously, so the ES module entry waits for it at the top level.
import { wasmBase64 } from "../dist/tcconv_wasm.js";
import { decodeBase64 } from "./base64.js";

const { instance } = await WebAssembly.instantiate(decodeBase64(wasmBase64), {});
export const lib = instance.exports;
// A reactor module: its constructors run once, here, and no call runs
// them again or the C library's exit handlers after it.
lib._initialize();
