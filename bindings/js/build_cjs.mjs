// Bundles the ES module sources into dist/tcconv.cjs, the entry that
// require("tcconv") loads, with src/instance_sync.js in place of
// src/instance.js: require() cannot wait for the module's asynchronous
// compile. Its declarations are those of the ES module entry, copied to
// dist/index.d.cts so that TypeScript reads them as a CommonJS module's.
import { build } from "esbuild";
import { copyFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));

await build({
  entryPoints: [join(here, "src/index.js")],
  outfile: join(here, "dist/tcconv.cjs"),
  bundle: true,
  format: "cjs",
  platform: "node",
  target: "node18",
  legalComments: "none",
  logLevel: "warning",
  plugins: [{
    name: "synchronous-instance",
    setup(b) {
      b.onResolve({ filter: /^\.\/instance\.js$/ }, (args) => ({ path: join(args.resolveDir, "instance_sync.js") }));
    },
  }],
});
copyFileSync(join(here, "src/index.d.ts"), join(here, "dist/index.d.cts"));
