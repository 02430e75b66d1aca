// The eight calls as JS functions: their JS types, their errors, and that
// no call changes what it is given.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import * as tc from "../src/index.js";

test("every TC_ constant of the header is exported with its value", () => {
  const header = readFileSync(new URL("../../../include/tcconv.h", import.meta.url), "utf8");
  const defined = [...header.matchAll(/^#define (TC_[A-Z0-9_]+)\s+(0x[0-9A-Fa-f]+)u/gm)];
  assert.ok(defined.length > 25);
  for (const [, name, value] of defined) assert.equal(tc[name], Number(value), name);
  assert.equal(tc.TC_IRIG_TIME(23, 59, 59, 999), ((23 << 26) | (59 << 20) | (59 << 14) | 999) >>> 0);
});

test("the package carries the library's version", () => {
  const header = readFileSync(new URL("../../../include/tcconv.h", import.meta.url), "utf8");
  const part = (name) => header.match(new RegExp(`^#define TCCONV_VERSION_${name} (\\d+)`, "m"))[1];
  const pkg = JSON.parse(readFileSync(new URL("../package.json", import.meta.url), "utf8"));
  assert.equal(pkg.version, `${part("MAJOR")}.${part("MINOR")}.${part("PATCH")}`);
});

test("each encoding has its JS type", () => {
  const df = tc.TC_TYPE_DF;
  assert.equal(tc.tc2String(107892, df | tc.TC_FULL | tc.TC_SEPARATORS), "01:00:00;00");
  assert.equal(tc.tc2String(107892, df | tc.TC_FULL | tc.TC_SEPARATORS | tc.TC_SUFFIX), "01:00:00;00 D");
  assert.deepEqual(tc.tc2String(107892, df | tc.TC_FMT_BCD), Uint8Array.of(0x01, 0, 0, 0));
  assert.deepEqual(tc.tc2String(107892, df | tc.TC_FMT_BYTES), Uint8Array.of(1, 0, 0, 0));
  const packed = tc.tc2String(107892, df | tc.TC_FMT_PACKED);
  assert.equal(typeof packed, "number");
  assert.equal(tc.tc2Frame(packed, df | tc.TC_FMT_PACKED), 107892);
  // TC_PACKED_MERGE keeps the outside bits of the previous word, and a word
  // OR-ed in JS (negative once the top bit is set) is the same word.
  const merged = tc.tc2String(107892, df | tc.TC_FMT_PACKED | tc.TC_PACKED_MERGE, 0xfe000000);
  assert.equal(merged, (packed | 0xfe000000) >>> 0);
  assert.equal(tc.tc2String(107892, (df | tc.TC_FMT_PACKED | tc.TC_PACKED_MERGE) | 0, 0xfe000000 | 0), merged);

  assert.equal(tc.tc2Frame("01:00:00;00", df), 107892);
  assert.equal(tc.tc2Frame(Uint8Array.of(1, 0, 0, 0), df | tc.TC_FMT_BCD), 107892);
  assert.equal(tc.tc2Frame("01:00:00:00", tc.TC_TYPE_IRIG), -1);
  assert.equal(tc.tc2Maximum(df), 2589407);
  assert.equal(tc.tc2Range(-1, df), 2589407);
  assert.equal(tc.tctype2String(df).length > 0, true);
  assert.equal(tc.tc2AddColons("01000000", df), "01:00:00;00");
  assert.equal(tc.ub2String(0xdeadbeef), "DEADBEEF");
  assert.equal(tc.ub2Value("0xDEADBEEF"), 0xdeadbeef);
});

test("the BCD reader does not change the caller's bytes", () => {
  const bytes = Uint8Array.of(0xc1, 0, 0, 0);
  assert.equal(tc.tc2Frame(bytes, tc.TC_TYPE_DF | tc.TC_FMT_BCD), 107892);
  assert.deepEqual(bytes, Uint8Array.of(0xc1, 0, 0, 0));
});

test("texts of any length and any characters stay inside the module's buffers", () => {
  const long = "01:00:00;00" + "9".repeat(100_000);
  assert.equal(tc.tc2Frame(long, tc.TC_TYPE_DF), tc.tc2Frame(long.slice(0, 20), tc.TC_TYPE_DF));
  assert.equal(tc.ub2Value("12345678" + "f".repeat(100_000)), 0x12345678);
  assert.equal(tc.tc2Frame("01:00:00;00 é", tc.TC_TYPE_DF), 107892);
  // One byte per character: a Latin-1 character is copied whole.
  assert.equal(tc.tc2AddColons("1é2", tc.TC_TYPE_NDF), "1:é2");
  assert.throws(() => tc.tc2AddColons("1€2", tc.TC_TYPE_NDF), RangeError);
  assert.equal(tc.tc2AddColons("1".repeat(8000), tc.TC_TYPE_NDF).length, 8000 + 3999);
  assert.equal(tc.tc2AddColons("1".repeat(8191), tc.TC_TYPE_NDF).length, 8191 + 4095);
  assert.throws(() => tc.tc2AddColons("1".repeat(8192), tc.TC_TYPE_NDF), RangeError);
  // A later call sees nothing of an earlier, longer one.
  tc.tc2AddColons("1".repeat(8000), tc.TC_TYPE_NDF);
  assert.equal(tc.tc2AddColons("12", tc.TC_TYPE_NDF), "12");
  assert.equal(tc.tc2AddColons("", tc.TC_TYPE_NDF), "");
});

test("wrong kinds are TypeErrors, numbers out of 32 bits RangeErrors", () => {
  const df = tc.TC_TYPE_DF;
  const cases = [
    [() => tc.tc2String("1", df), TypeError],
    [() => tc.tc2String(1.5, df), RangeError],
    [() => tc.tc2String(2 ** 32, df), RangeError],
    [() => tc.tc2String(-(2 ** 31) - 1, df), RangeError],
    [() => tc.tc2String(1, 10n), TypeError],
    [() => tc.tc2String(1, NaN), RangeError],
    [() => tc.tc2String(1, df | tc.TC_FMT_PACKED, "0"), TypeError],
    [() => tc.tc2Frame(107892, df), TypeError],
    [() => tc.tc2Frame("01:00:00;00", df | tc.TC_FMT_BCD), TypeError],
    [() => tc.tc2Frame([1, 0, 0, 0], df | tc.TC_FMT_BYTES), TypeError],
    [() => tc.tc2Frame(Uint8Array.of(1, 0, 0), df | tc.TC_FMT_BCD), RangeError],
    [() => tc.tc2Frame("x", df | tc.TC_FMT_PACKED), TypeError],
    [() => tc.tc2Maximum(undefined), TypeError],
    [() => tc.tc2Range(1.25, df), RangeError],
    [() => tc.tctype2String(null), TypeError],
    [() => tc.tc2AddColons(12, df), TypeError],
    [() => tc.ub2String(Infinity), RangeError],
    [() => tc.ub2Value(null), TypeError],
  ];
  for (const [call, error] of cases) assert.throws(call, error, call.toString());
  // Any integer of 32 bits, signed or unsigned, is the same word.
  assert.equal(tc.tc2String(-1, tc.TC_TYPE_NDF | tc.TC_FMT_PACKED), tc.tc2String(0xffffffff, tc.TC_TYPE_NDF | tc.TC_FMT_PACKED));
});

test("the declarations name every export and nothing else", () => {
  const dts = readFileSync(new URL("../src/index.d.ts", import.meta.url), "utf8");
  const declared = [...dts.matchAll(/^export declare (?:const|function|class) (\w+)/gm)].map((m) => m[1]);
  assert.deepEqual(declared.slice().sort(), Object.keys(tc).sort());
  // The unions that editors complete from are the core's names and spellings.
  const union = (name) => [...new RegExp(`export type ${name} =([^;]*);`).exec(dts)[1].matchAll(/"([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(union("TypeName").sort(), [...tc.TYPE_NAMES, "irig"].sort());
  assert.deepEqual(union("RateSpelling"), tc.TYPE_SPELLINGS.map((s) => s.spelling));
});

test("the module imports nothing and exports the eight calls, the core's value, edit-list, subtitle and caption calls, its memory, the heap base and its initializer", () => {
  const module = new WebAssembly.Module(readFileSync(new URL("../dist/tcconv.wasm", import.meta.url)));
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  const abi = readFileSync(new URL("../abi/value_abi.h", import.meta.url), "utf8");
  const valueCalls = [...abi.matchAll(/^TCV_API u?int32_t (tcv_\w+)\(/gm)].map((m) => m[1]);
  assert.ok(valueCalls.length >= 10);
  const edlAbi = readFileSync(new URL("../abi/edl_abi.h", import.meta.url), "utf8");
  const edlCalls = [...edlAbi.matchAll(/^TCV_API void\*? (tcv_\w+)\(/gm)].map((m) => m[1]);
  assert.equal(edlCalls.length, 7);
  const subsAbi = readFileSync(new URL("../abi/subs_abi.h", import.meta.url), "utf8");
  const subsCalls = [...subsAbi.matchAll(/^TCV_API void\*? (tcv_\w+)\(/gm)].map((m) => m[1]);
  assert.equal(subsCalls.length, 12);
  assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(), [
    "__heap_base", "_initialize", "memory", "tc2AddColons", "tc2Frame", "tc2Maximum", "tc2Range", "tc2String",
    "tctype2String", "ub2String", "ub2Value", ...valueCalls, ...edlCalls, ...subsCalls,
  ].sort());
});
