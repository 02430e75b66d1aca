// The package as a consumer gets it: `npm pack`, then the tarball installed
// into a scratch project with no network, and the same example run from
// there through import and through require.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";

const pkg = fileURLToPath(new URL("..", import.meta.url));

test("npm pack, an offline install of the tarball and an example through import and require", () => {
  const scratch = mkdtempSync(join(tmpdir(), "tcconv-consumer-"));
  try {
    const packed = JSON.parse(execFileSync("npm", ["pack", "--json", "--pack-destination", scratch], { cwd: pkg, encoding: "utf8" }));
    const files = packed[0].files.map((f) => f.path);
    for (const f of ["package.json", "LICENSE", "src/index.js", "src/index.d.ts", "dist/tcconv_wasm.js",
      "dist/tcconv.wasm", "dist/tcconv.cjs", "dist/index.d.cts"])
      assert.ok(files.includes(f), `the tarball holds ${f}`);
    assert.deepEqual(files.filter((f) => /^(test|bench|node_modules)\//.test(f)), []);

    const project = join(scratch, "project");
    execFileSync("mkdir", [project]);
    writeFileSync(join(project, "package.json"), JSON.stringify({ name: "consumer", private: true, type: "module" }));
    for (const example of ["consumer_example.mjs", "consumer_example.cjs"])
      copyFileSync(fileURLToPath(new URL(`../harness/${example}`, import.meta.url)), join(project, example));
    // An unreachable registry and an empty cache: only the tarball can be used.
    const env = { ...process.env, npm_config_registry: "http://127.0.0.1:9/", npm_config_cache: join(scratch, "cache") };
    execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", join(scratch, packed[0].filename)], { cwd: project, env, stdio: "pipe" });

    const expected = [
      "01:00:00;00 107892",
      "01:00:00;00",
      "00:01:00;00 is skipped in df; the next label is 00:01:00;02",
      "41 0 0 0",
      '107892 {"timecode":"01:00:10;00","type":"df"} 00:59:59,996',
      "",
    ].join("\n");
    for (const example of ["consumer_example.mjs", "consumer_example.cjs"])
      assert.equal(execFileSync("node", [example], { cwd: project, encoding: "utf8" }), expected, example);

    // The installed package names the repository's licence and carries its text.
    const installed = join(project, "node_modules", "tcconv");
    assert.equal(JSON.parse(readFileSync(join(installed, "package.json"), "utf8")).license, "MIT");
    assert.equal(readFileSync(join(installed, "LICENSE"), "utf8"),
      readFileSync(fileURLToPath(new URL("../../../LICENSE", import.meta.url)), "utf8"));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});
