// The WebAssembly module's exports, compiled synchronously, for the
// CommonJS entry that require() loads: Node compiles a module this small
// at once, and require() cannot wait. build.sh bundles this file in place
// of instance.js.
import { wasmBase64 } from "../dist/tcconv_wasm.js";
import { decodeBase64 } from "./base64.js";

export const lib = new WebAssembly.Instance(new WebAssembly.Module(decodeBase64(wasmBase64)), {}).exports;
// A reactor module: its constructors run once, here.
lib._initialize();
