// The package as a consumer gets it: `npm pack`, then the tarball installed
// into a scratch project with no network, and an example run from there.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";

const pkg = fileURLToPath(new URL("..", import.meta.url));

test("npm pack, an offline install of the tarball and an example", () => {
  const scratch = mkdtempSync(join(tmpdir(), "tcconv-consumer-"));
  try {
    const packed = JSON.parse(execFileSync("npm", ["pack", "--json", "--pack-destination", scratch], { cwd: pkg, encoding: "utf8" }));
    const files = packed[0].files.map((f) => f.path);
    for (const f of ["package.json", "src/index.js", "src/index.d.ts", "dist/tcconv_wasm.js", "dist/tcconv.wasm"])
      assert.ok(files.includes(f), `the tarball holds ${f}`);
    assert.deepEqual(files.filter((f) => /^(test|bench|node_modules)\//.test(f)), []);

    const project = join(scratch, "project");
    execFileSync("mkdir", [project]);
    writeFileSync(join(project, "package.json"), JSON.stringify({ name: "consumer", private: true, type: "module" }));
    copyFileSync(fileURLToPath(new URL("../harness/consumer_example.mjs", import.meta.url)), join(project, "example.mjs"));
    // An unreachable registry and an empty cache: only the tarball can be used.
    const env = { ...process.env, npm_config_registry: "http://127.0.0.1:9/", npm_config_cache: join(scratch, "cache") };
    execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", join(scratch, packed[0].filename)], { cwd: project, env, stdio: "pipe" });

    const out = execFileSync("node", ["example.mjs"], { cwd: project, encoding: "utf8" });
    assert.equal(out, [
      "01:00:00;00 107892",
      "01:00:00;00",
      "00:01:00;00 is skipped in df; the next label is 00:01:00;02",
      "41 0 0 0",
      "",
    ].join("\n"));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});
