// Runs the package's test files as node --test does, but side by side on
// every core: each file is a shard, and each top-level test of the files
// in SPLIT, the sweeps over whole days, is a shard of its own (chosen with
// --test-name-pattern). A shard's output is printed when it ends; any
// failure, or a shard that ran no test, fails the run.
//
// Usage: node harness/run_shards.mjs [FILE...]   (from bindings/js)
import { spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { buildNative } from "./native.js";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const FOLDERS = ["test", join("web", "test")];
// Files whose top-level tests run apart. The agreement file stays whole:
// its tests share the native driver, which the first one builds.
const SPLIT = new Set(["test/cli.test.js", "test/duration.test.js", "test/timecode.test.js", "test/columns.test.js"]);

const isTestFile = (name) => /\.test\.(m?js|cjs)$/.test(name);
const files = process.argv.length > 2
  ? process.argv.slice(2)
  : FOLDERS.flatMap((dir) => readdirSync(join(root, dir)).filter(isTestFile).map((f) => join(dir, f)));

// The names of the top-level test() calls of a file, as written.
function topLevelTests(file) {
  const text = readFileSync(resolve(root, file), "utf8");
  return [...text.matchAll(/^test\((["'`])((?:(?!\1)[^\\]|\\.)*)\1/gm)].map((m) => m[2]);
}
const exact = (name) => `^${name.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&")}$`;

const shards = [];
for (const file of files) {
  const key = relative(root, resolve(root, file)).split("\\").join("/");
  const names = SPLIT.has(key) ? topLevelTests(file) : [];
  if (names.length === 0) shards.push({ file, label: key, args: [] });
  for (const name of names)
    shards.push({ file, label: `${key}: ${name}`, args: [`--test-name-pattern=${exact(name)}`], one: true });
}
// The split files hold the long tests: start them first.
shards.sort((a, b) => Number(Boolean(b.one)) - Number(Boolean(a.one)));

if (files.some((f) => readFileSync(resolve(root, f), "utf8").includes("harness/native.js"))) buildNative();

function run(shard) {
  return new Promise((done) => {
    const started = Date.now();
    const child = spawn(process.execPath, ["--test", "--test-reporter=tap", ...shard.args, shard.file],
      { cwd: root, stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    child.stdout.on("data", (d) => (output += d));
    child.stderr.on("data", (d) => (output += d));
    child.on("close", (code) => {
      const results = output.split("\n").filter((l) => /^(not )?ok \d+ - /.test(l));
      const chosen = results.filter((l) => !l.endsWith("# SKIP test name does not match pattern"));
      let ok = code === 0;
      if (shard.one && chosen.length !== 1) {
        output += `\nrun_shards: ${chosen.length} top-level tests matched, not one\n`;
        ok = false;
      }
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      const skipped = chosen.filter((l) => / # SKIP/.test(l)).length;
      const tally = `${chosen.length - skipped} run${skipped ? `, ${skipped} skipped` : ""}`;
      process.stdout.write(`--- ${ok ? "ok  " : "FAIL"} ${shard.label}: ${tally} (${seconds} s)\n`);
      if (!ok || process.env.TCCONV_SHARD_OUTPUT) process.stdout.write(output);
      done(ok);
    });
  });
}

const queue = [...shards];
let failed = 0;
const worker = async () => {
  for (let shard = queue.shift(); shard; shard = queue.shift()) if (!(await run(shard))) ++failed;
};
const jobs = Math.max(1, Math.min(availableParallelism(), shards.length));
await Promise.all(Array.from({ length: jobs }, worker));
console.log(`run_shards: ${shards.length - failed} of ${shards.length} shards passed, ${jobs} at a time`);
process.exitCode = failed ? 1 : 0;
