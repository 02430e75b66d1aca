// Hostile arguments: every export called with every kind of value a
// careless or malicious caller can pass (Proxies, getters that call the
// module again, lying subclasses, typed arrays of another realm, huge
// numbers, NaN, -0, BigInts, symbols, wide characters, unknown option
// keys, truthy non-booleans) in each argument slot. Each call gives a
// documented error kind (TypeError, RangeError, InvalidTimecodeError), the
// caller's own exception, or the right result; and after each one, a
// normal conversion still gives the right answer. The refusals with their
// reasons, and the inputs once misread, are in data/refusals.json.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import vm from "node:vm";

import * as tc from "../src/index.js";

const { Duration, TimeRange, Timecode, InvalidTimecodeError } = tc;
const DF = tc.TC_TYPE_DF;
const DF_TEXT = DF | tc.TC_FULL | tc.TC_SEPARATORS;
const DF_BCD = DF | tc.TC_FMT_BCD;

// Calls of the module from inside an argument, each writing the scratch
// memory that the outer call may be using: the input, output, count,
// reason and rate buffers.
let reentries = 0;
function reenter() {
  ++reentries;
  tc.tc2Frame(Uint8Array.of(0x23, 0x59, 0x59, 0x29), DF_BCD);
  tc.tc2Frame("23:59:59;29", DF);
  tc.tc2String(2589407, DF_TEXT);
  tc.checkLabel("00:01:00;00", "df");
  new Timecode(5, "pal").toTimeString({ rate: 7 });
  tc.tc2AddColons("9".repeat(40), tc.TC_TYPE_NDF);
}

// The normal conversions that must still hold after any hostile call.
const SKIPPED = "00:01:00;00 is skipped in df; the next label is 00:01:00;02";
function sane(where) {
  if (tc.tc2String(107892, DF_TEXT) !== "01:00:00;00" ||
      tc.tc2Frame("01:00:00;00", DF) !== 107892 ||
      tc.tc2Frame(Uint8Array.of(1, 0, 0, 0), DF_BCD) !== 107892 ||
      Timecode.parse("00:01:00;02", "df").count !== 1800 ||
      tc.checkLabel("00:01:00;00", "df") !== SKIPPED ||
      new Timecode(90000, "pal").toTimeString() !== "01:00:00.000")
    assert.fail(`a normal conversion is wrong after ${where}`);
}

class OwnError extends Error {}
const throwOwn = () => {
  throw new OwnError("the caller's own exception");
};

// Traps that call the module, then do what the target does.
const reentering = {
  get(target, key) {
    reenter();
    const value = Reflect.get(target, key, target);
    return typeof value === "function" ? value.bind(target) : value;
  },
  has: (target, key) => (reenter(), Reflect.has(target, key)),
  ownKeys: (target) => (reenter(), Reflect.ownKeys(target)),
  getPrototypeOf: (target) => (reenter(), Reflect.getPrototypeOf(target)),
  getOwnPropertyDescriptor: (target, key) => (reenter(), Reflect.getOwnPropertyDescriptor(target, key)),
};

// A Uint8Array subclass whose length, and every accessor it can override,
// says `says` and calls the module.
class LyingBytes extends Uint8Array {
  static says = 4;
  get length() {
    reenter();
    return LyingBytes.says;
  }
  get byteLength() {
    reenter();
    return LyingBytes.says;
  }
  get [Symbol.toStringTag]() {
    reenter();
    return "Uint8Array";
  }
}

const foreignRealm = vm.createContext({});
const foreignBytes = (bytes) => vm.runInContext(`new Uint8Array([${bytes}])`, foreignRealm);

function detached() {
  const bytes = Uint8Array.of(1, 0, 0, 0);
  structuredClone(bytes.buffer, { transfer: [bytes.buffer] });
  return bytes;
}

// Every option and JSON key any call reads, on a prototype, so that an
// object made from it has no own keys to refuse and its getters run: each
// calls the module and gives a value that the call takes.
const PLAIN = {
  strict: true, colons: false, digits: false, short: false, suffix: false, drop: false, color: false,
  rounding: "nearest", rate: 25, toRate: 30, decimal: ".", places: 3,
  timecode: "01:00:00;00", type: "df", num: 25, den: 1,
};
const plainProto = Object.freeze({ ...PLAIN });
const reenteringProto = Object.defineProperties({}, Object.fromEntries(Object.keys(PLAIN).map((key) =>
  [key, { get() { reenter(); return PLAIN[key]; } }])));
const throwingProto = Object.defineProperties({}, Object.fromEntries(Object.keys(PLAIN).map((key) =>
  [key, { get: throwOwn }])));
const truthy = Object.fromEntries(Object.keys(PLAIN).map((key) =>
  [key, typeof PLAIN[key] === "boolean" ? "yes" : PLAIN[key]]));

// [name, make, facts]: `same` is the plain value that the hostile one
// stands for, whose result a call that accepts it must give; `refused`
// marks values that no slot of any call may take.
const BYTES = [1, 0, 0, 0];
const HOSTILE = [
  ["undefined", () => undefined],
  ["null", () => null],
  ["NaN", () => NaN, { refused: true }],
  ["-0", () => -0, { same: () => 0 }],
  ["Infinity", () => Infinity, { refused: true }],
  ["-Infinity", () => -Infinity, { refused: true }],
  ["2 ** 31", () => 2 ** 31],
  ["2 ** 32", () => 2 ** 32],
  ["2 ** 53 + 2", () => 2 ** 53 + 2],
  ["-(2 ** 53)", () => -(2 ** 53)],
  ["1.5", () => 1.5],
  ["1e300", () => 1e300],
  ["10n", () => 10n],
  ["2n ** 64n", () => 2n ** 64n],
  ["a symbol", () => Symbol("hostile"), { refused: true }],
  ["true", () => true],
  ["the truthy string 'no'", () => "no"],
  ["the number 1", () => 1],
  ["an empty string", () => ""],
  ["a label with U+FF10", () => "01:00:00;0\uFF10"],
  ["a label with a lone surrogate", () => "01:00:00;00\uD800"],
  ["a label with U+00FF", () => "01:00:00;0\u00FF"],
  ["100,000 nines", () => "9".repeat(100_000)],
  ["an object whose valueOf and toString call the module",
    () => ({ valueOf: () => (reenter(), 107892), toString: () => (reenter(), "01:00:00;00") })],
  ["an object whose valueOf and toString throw", () => ({ valueOf: throwOwn, toString: throwOwn }), { refused: true }],
  ["an object whose inherited getters call the module", () => Object.create(reenteringProto),
    { same: () => Object.create(plainProto) }],
  ["an object whose inherited getters throw", () => Object.create(throwingProto), { refused: true }],
  ["options with truthy strings", () => ({ ...truthy })],
  ["options with an unknown key", () => ({ strict: true, bogus: true }), { refused: true }],
  ["options with a symbol key", () => ({ [Symbol("k")]: true }), { refused: true }],
  ["a Proxy of an object, every trap calling the module", () => new Proxy({ ...PLAIN }, reentering)],
  ["a Proxy of 4 BCD bytes, every trap calling the module",
    () => new Proxy(Uint8Array.from(BYTES), reentering), { refused: true }],
  ["a Proxy of a Timecode", () => new Proxy(new Timecode(107892, "df"), reentering)],
  ["a revoked Proxy", () => {
    const { proxy, revoke } = Proxy.revocable({}, {});
    revoke();
    return proxy;
  }, { refused: true }],
  ["a Uint8Array subclass of no bytes whose length says 4", () => ((LyingBytes.says = 4), new LyingBytes(0)),
    { refused: true }],
  ["a Uint8Array subclass of 4 bytes whose length says 0 and calls the module",
    () => ((LyingBytes.says = 0), LyingBytes.from(BYTES)), { same: () => Uint8Array.from(BYTES) }],
  ["a Uint8Array of another realm", () => foreignBytes(BYTES), { same: () => Uint8Array.from(BYTES) }],
  ["a Uint8Array view of 4 bytes inside a longer buffer",
    () => new Uint8Array(Uint8Array.of(9, 1, 0, 0, 0, 9).buffer, 1, 4), { same: () => Uint8Array.from(BYTES) }],
  ["an Int8Array of 4 bytes", () => Int8Array.from(BYTES)],
  ["a detached Uint8Array", detached, { refused: true }],
  ["the array [1, 0, 0, 0]", () => [...BYTES]],
  ["a function", () => () => 107892],
];

// Every export, with arguments it takes; each slot in turn is given each
// hostile value. `total` calls answer any value (equals).
const at = (count, type) => new Timecode(count, type);
const dur = (frames) => new Duration(frames, "df");
const span = () => TimeRange.parse("23:59:50;00/24:00:10;00", "df");
const CALLS = [
  ["tc2Maximum", tc.tc2Maximum, [DF]],
  ["tc2Range", tc.tc2Range, [-1, DF]],
  ["tctype2String", tc.tctype2String, [DF]],
  ["tc2String", tc.tc2String, [107892, DF_TEXT, 0]],
  ["tc2String, packed and merged", tc.tc2String,
    [107892, DF | tc.TC_FMT_PACKED | tc.TC_PACKED_MERGE, 0xfe000000]],
  ["tc2Frame, text", tc.tc2Frame, ["01:00:00;00", DF]],
  ["tc2Frame, BCD", tc.tc2Frame, [Uint8Array.from(BYTES), DF_BCD]],
  ["tc2Frame, packed", tc.tc2Frame, [0x01000000, DF | tc.TC_FMT_PACKED]],
  ["tc2AddColons", tc.tc2AddColons, ["01000000", DF]],
  ["ub2String", tc.ub2String, [0xdeadbeef, 0]],
  ["ub2Value", tc.ub2Value, ["DEADBEEF", 0]],
  ["new Timecode", (c, t) => new Timecode(c, t), [107892, "df"]],
  ["Timecode.parse", Timecode.parse, ["01:00:00;00", "df", { strict: true }]],
  ["Timecode.fromJSON", Timecode.fromJSON, [{ timecode: "01:00:00;00", type: "df" }]],
  ["Timecode.fromSeconds", Timecode.fromSeconds, [3600, "pal", { rounding: "nearest" }]],
  ["Timecode.fromTimeString", Timecode.fromTimeString, ["01:00:00.000", "pal", { rounding: "down" }]],
  ["Timecode.fromBcd", Timecode.fromBcd, [Uint8Array.from(BYTES), "df", { strict: true }]],
  ["Timecode.fromBytes", Timecode.fromBytes, [Uint8Array.from(BYTES), "df", { strict: true }]],
  ["Timecode.fromPacked", Timecode.fromPacked, [0x01000000, "df", { strict: true }]],
  ["format", (o) => at(107892, "df").format(o), [{ short: false }]],
  ["toTimeString", (o) => at(107892, "df").toTimeString(o), [{ places: 3 }]],
  ["add", (n) => at(107892, "df").add(n), [1]],
  ["subtract", (n) => at(107892, "df").subtract(n), [1]],
  ["until", (o) => at(1, "df").until(o), [at(107892, "df")]],
  ["since", (o) => at(1, "df").since(o), [at(107892, "df")]],
  ["convert", (t, o) => at(107892, "df").convert(t, o), ["pal", { rounding: "down" }]],
  ["toBcd", (o) => at(107892, "df").toBcd(o), [{ drop: false }]],
  ["equals", (o) => at(107892, "df").equals(o), [at(107892, "df")], { total: true }],
  ["Timecode.compare", Timecode.compare, [at(1, "df"), at(2, "df")]],
  ["checkLabel", tc.checkLabel, ["01:00:00;00", "df", {}]],
  ["isValid", tc.isValid, ["01:00:00;00", "df", {}]],
  ["rate", tc.rate, ["df"]],
  ["typeFacts", tc.typeFacts, ["df"]],
  ["typeName", tc.typeName, ["df"]],
  ["Timecode#plus", (n) => at(107892, "df").plus(n), [new Duration(-1, "df")]],
  ["Timecode#minus", (n) => at(107892, "df").minus(n), [at(1, "df")]],
  ["new Duration", (f, t) => new Duration(f, t), ["-00:00:10;00", "df"]],
  ["Duration.fromJSON", Duration.fromJSON, [{ duration: "-00:00:10;00", type: "df" }]],
  ["Duration.fromSeconds", Duration.fromSeconds, [-3600, "pal", { rounding: "down" }]],
  ["Duration.fromTimeString", Duration.fromTimeString, ["-26:00:00.000", "pal", { rate: 25 }]],
  ["Duration#plus", (o) => dur(-300).plus(o), [dur(2)]],
  ["Duration#times", (n) => dur(-300).times(n), [3]],
  ["Duration#divmod", (n) => dur(-300).divmod(n), [7]],
  ["Duration#compareTo", (o) => dur(-300).compareTo(o), [dur(2)]],
  ["Duration#equals", (o) => dur(-300).equals(o), [dur(-300)], { total: true }],
  ["Duration#toTimeString", (o) => dur(-300).toTimeString(o), [{ places: 2 }]],
  ["Duration#convert", (t, o) => dur(-300).convert(t, o), ["pal", { rounding: "up" }]],
  ["new TimeRange", (s, d) => new TimeRange(s, d), [at(107892, "df"), dur(300)]],
  ["TimeRange.between", TimeRange.between, ["23:59:50;00", "00:00:10;00", "df"]],
  ["TimeRange.parse", TimeRange.parse, ["23:59:50;00/24:00:10;00", "df"]],
  ["TimeRange.fromJSON", TimeRange.fromJSON, [{ range: "23:59:50;00/24:00:10;00", type: "df" }]],
  ["TimeRange#contains", (t) => span().contains(t), [at(5, "df")]],
  ["TimeRange#union", (o) => span().union(o), [span()]],
  ["TimeRange#shifted", (d) => span().shifted(d), [dur(-300)]],
  ["TimeRange#convert", (t, o) => span().convert(t, o), ["pal", { rounding: "down" }]],
];

// A result in a form that deepEqual compares by value.
function plain(result) {
  if (result instanceof Timecode) return `Timecode(${result.count}, ${result.typeName})`;
  if (result instanceof Duration) return `Duration(${result.frames}, ${result.typeName})`;
  if (result instanceof TimeRange) return `TimeRange(${result}, ${result.typeName})`;
  if (result instanceof Uint8Array) return ["bytes", ...result];
  if (result !== null && typeof result === "object")
    return Object.fromEntries(Object.entries(result).map(([k, v]) => [k, plain(v)]));
  return result;
}

function outcome(call) {
  try {
    return { value: plain(call()) };
  } catch (error) {
    return { error };
  }
}

const documented = (error) =>
  error instanceof TypeError || error instanceof RangeError || error instanceof InvalidTimecodeError ||
  error instanceof OwnError;

test("every export, every hostile value in every slot: a documented error or the right result", () => {
  const faults = [];
  let calls = 0;
  for (const [callName, fn, args, { total = false } = {}] of CALLS) {
    for (let slot = 0; slot < args.length; ++slot) {
      for (const [valueName, make, { same, refused = false } = {}] of HOSTILE) {
        const where = `${callName}, argument ${slot + 1}: ${valueName}`;
        const given = args.slice();
        given[slot] = make();
        const got = outcome(() => fn(...given));
        ++calls;
        if (got.error !== undefined && !documented(got.error)) {
          faults.push(`${where}: ${got.error.name}: ${got.error.message}`);
        } else if (got.error === undefined && refused && !total) {
          faults.push(`${where}: accepted, giving ${JSON.stringify(got.value)}`);
        } else if (same !== undefined) {
          const plainArgs = args.slice();
          plainArgs[slot] = same();
          const want = outcome(() => fn(...plainArgs));
          const a = got.error ? `${got.error.name}` : JSON.stringify(got.value);
          const b = want.error ? `${want.error.name}` : JSON.stringify(want.value);
          if (a !== b) faults.push(`${where}: ${a}, where the plain value gives ${b}`);
        }
        sane(where);
      }
    }
  }
  assert.deepEqual(faults, []);
  assert.ok(calls > 2000 && reentries > 100, `${calls} calls, ${reentries} re-entries`);
});

// The refusals and results of data/refusals.json.
function decode(value) {
  if (Array.isArray(value)) return value.map(decode);
  if (value === null || typeof value !== "object") return value;
  if (!("$" in value)) return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, decode(v)]));
  const v = value.v;
  switch (value.$) {
    case "bytes": return Uint8Array.from(v);
    case "foreign-bytes": return foreignBytes(v);
    case "int8-bytes": return Int8Array.from(v);
    case "float64": return Float64Array.from(v);
    case "proxy-bytes": return new Proxy(Uint8Array.from(v), reentering);
    case "liar-bytes": LyingBytes.says = value.says; return LyingBytes.from(v);
    case "bigint": return BigInt(v);
    case "nested": return "[".repeat(v) + "]".repeat(v);
    case "word": return v.reduce((word, name) => (word | tc[name]) >>> 0, 0);
    case "timecode": return new Timecode(...v);
    case "duration": return new tc.Duration(...decode(v));
    case "range": return tc.TimeRange.parse(...v);
    case "number": {
      const m = /^(-?)2\*\*(\d+)([+-]\d+)?$/.exec(v);
      if (m) return (m[1] ? -1 : 1) * 2 ** Number(m[2]) + Number(m[3] ?? 0);
      return Number(v);
    }
    default: throw new Error(`refusals.json: no value kind ${value.$}`);
  }
}

// "Class#method" is called on a value made from "this" (a range from its
// text and type), "new Class" is the constructor.
function callOf(name, self) {
  const [owner, method] = name.includes("#") ? name.split("#") : [null, null];
  if (owner !== null) {
    const receiver = owner === "TimeRange" ? tc.TimeRange.parse(...self) : new tc[owner](...decode(self));
    return (...args) => receiver[method](...args);
  }
  if (name.startsWith("new ")) return (...args) => new tc[name.slice(4)](...args);
  const [first, second] = name.split(".");
  return second === undefined ? tc[first] : tc[first][second].bind(tc[first]);
}

const { cases } = JSON.parse(readFileSync(new URL("./data/refusals.json", import.meta.url), "utf8"));

test("the rows of the refusal table", () => {
  assert.ok(cases.length >= 10);
  for (const c of cases) {
    const got = outcome(() => callOf(c.call, c.this)(...decode(c.args)));
    if (c.error !== undefined) {
      assert.ok(got.error, `${c.name}: accepted, giving ${JSON.stringify(got.value)}`);
      assert.equal(got.error.name, c.error, `${c.name}: ${got.error.message}`);
      if (c.reason !== undefined) assert.equal(got.error.message, c.reason, c.name);
      if (c.reasonStarts !== undefined) assert.ok(got.error.message.startsWith(c.reasonStarts), c.name);
    } else {
      assert.equal(got.error, undefined, `${c.name}: ${got.error?.message}`);
      if (c.result !== undefined) assert.deepEqual(got.value, c.result, c.name);
      if (c.resultCount !== undefined) assert.equal(decodeCount(got.value), c.resultCount, c.name);
    }
    sane(c.name);
  }
});

// The count of a result that is a Timecode or {timecode, ...}.
const decodeCount = (value) => Number(/Timecode\((\d+),/.exec(value.timecode ?? value)[1]);

test("a getter that throws passes its own exception through", () => {
  assert.throws(() => Timecode.parse("01:00:00;00", "df", Object.create(throwingProto)), OwnError);
  assert.throws(() => at(1, "df").convert("pal", { get rounding() { return throwOwn(); } }), OwnError);
  assert.throws(() => Timecode.fromJSON({ get timecode() { return throwOwn(); }, type: "df" }), OwnError);
  sane("a throwing getter");
});
