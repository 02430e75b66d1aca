// The native library beside the WebAssembly one: builds the library of this
// repository under build/js-native (the library target only) and a small
// driver that runs its eight calls on commands read from standard input.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..", "..");
const build = join(root, "build", "js-native");
const driver = join(build, "native_driver");

let built = false;

export function buildNative() {
  if (built) return driver;
  const run = (cmd, args) => execFileSync(cmd, args, { stdio: ["ignore", "ignore", "inherit"] });
  if (!existsSync(join(build, "CMakeCache.txt")))
    run("cmake", ["-S", root, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
      "-DTCCONV_BUILD_TESTS=OFF", "-DTCCONV_BUILD_TOOLS=OFF"]);
  run("cmake", ["--build", build, "--target", "tcconv", "-j4"]);
  run("cc", ["-O2", "-std=c99", "-Wall", "-I", join(root, "include"), join(here, "native_driver.c"),
    "-L", join(build, "src"), `-Wl,-rpath,${join(build, "src")}`, "-ltcconv", "-o", driver]);
  built = true;
  return driver;
}

// Runs the commands, one a line, and returns the result lines.
export function runNative(commands) {
  const result = spawnSync(buildNative(), {
    input: commands.join("\n") + "\n",
    maxBuffer: 1 << 30,
    encoding: "latin1",
  });
  if (result.status !== 0) throw new Error(`native driver failed: ${result.stderr}`);
  const lines = result.stdout.split("\n");
  lines.pop();
  return lines;
}

const encoder = new TextEncoder();

// Hex of the UTF-8 bytes of a string or of a Uint8Array, as the driver
// prints its results.
export function hexOf(value) {
  const bytes = typeof value === "string" ? encoder.encode(value) : value;
  return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

// The same as an argument of a command: "-" stands for no bytes.
export const hexArg = (value) => hexOf(value) || "-";
