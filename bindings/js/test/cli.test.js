// The value layer against the tcconv tool over whole days: check, add,
// diff and convert give the same results, reasons included. Runs when
// TCCONV_CLI names the tool, e.g. TCCONV_CLI=build/release/tools/tcconv.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";

import { dayOf } from "../harness/days.js";
import { Timecode, checkLabel } from "../src/index.js";

const cli = process.env.TCCONV_CLI;
const skip = cli ? false : "set TCCONV_CLI to the tcconv tool to compare the value layer with it";

// Runs the tool on one input a line; returns one output line per input.
function tool(args, lines) {
  const r = spawnSync(cli, args, { input: lines.join("\n") + "\n", maxBuffer: 1 << 30, encoding: "latin1" });
  if (r.error) throw r.error;
  assert.notEqual(r.status, 2, `usage error: tcconv ${args.join(" ")}: ${r.stderr}`);
  const out = r.stdout.split("\n");
  out.pop();
  assert.equal(out.length, lines.length, `tcconv ${args.join(" ")}: one line per input`);
  return out;
}

function compare(what, inputs, theirs, ours) {
  for (let i = 0; i < inputs.length; ++i)
    if (theirs[i] !== ours[i]) assert.fail(`${what} ${JSON.stringify(inputs[i])}: tool ${JSON.stringify(theirs[i])}, js ${JSON.stringify(ours[i])}`);
}


// The label of every count of the day that reads back strictly: all of
// them but most of df5994b's.
function labels(name) {
  const all = Array.from({ length: dayOf(name) }, (_, c) => new Timecode(c, name).toString());
  let n = all.length;
  while (checkLabel(all[n - 1], name) !== null) --n;
  return all.slice(0, n);
}

// A small deterministic generator of signed offsets.
function offsets(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    const r = s / 2 ** 32;
    return r < 0.5 ? Math.floor((r - 0.25) * 400) : Math.floor((r - 0.75) * 4 * 2589408 * 3);
  };
}

test("every form of every count of a df day: the same labels from both, read back by the tool", { skip }, () => {
  // format's options and the tool's flags for each form; the value layer
  // reads its own labels back in timecode.test.js, and the Python suite
  // compares the package's with the tool's the same way.
  const forms = [[{}, []], [{ short: true }, ["--short"]], [{ suffix: true }, ["--suffix"]],
    [{ colons: true }, ["--colons"]], [{ digits: true }, ["--no-separators"]], [{ editor: true }, ["--editor"]],
    [{ short: true, suffix: true, editor: true }, ["--short", "--suffix", "--editor"]]];
  const day = Array.from({ length: dayOf("df") }, (_, c) => String(c));
  // Every count in the editors' forms, new here; every 7th in the others,
  // which the other whole-day tests cover already.
  const strided = day.filter((_, c) => c % 7 === 0);
  for (const [opts, flags] of forms) {
    const counts = opts.editor ? day : strided;
    const ours = counts.map((c) => new Timecode(Number(c), "df").format(opts));
    compare(`to-tc ${flags.join(" ")}`, counts, tool(["to-tc", "-t", "df", ...flags], counts), ours);
    compare(`to-frames ${flags.join(" ")}`, ours, tool(["to-frames", "-t", "df", ...flags], ours), counts);
  }
});

test("check gives the value layer's verdict and reason on every label of the grid", { skip }, () => {
  const pad = (n) => String(n).padStart(2, "0");
  for (const [name, sep, per] of [["df", ";", 30], ["df5994b", ";", 60], ["df2398", "+", 24], ["pal", ".", 25]]) {
    const inputs = [];
    for (let h = 0; h < 25; ++h)
      for (let m = 0; m < 60; ++m)
        for (let s = 0; s < 60; ++s)
          for (let f = 0; f < per; ++f) inputs.push(`${pad(h)}:${pad(m)}:${pad(s)}${sep}${pad(f)}`);
    inputs.push("garbage", "01:00:00:00", "01:00:00.00", "01:00:00;00 P", "0100000", "01000000");
    const ours = inputs.map((t) => {
      const reason = checkLabel(t, name, { digits: true });
      return reason === null ? "valid" : `invalid: ${reason}`;
    });
    compare(`check -t ${name}`, inputs, tool(["check", "-t", name, "--no-separators"], inputs), ours);
  }
});

test("add and diff over every count of a day", { skip }, () => {
  for (const name of ["df", "df2398", "pal"]) {
    const all = labels(name);
    const next = offsets(dayOf(name));
    const amounts = all.map(() => next());
    const ours = all.map((t, c) => new Timecode(c, name).add(amounts[c]).toString());
    const inputs = all.map((t, c) => `${t} ${amounts[c]}`);
    compare(`add -t ${name}`, inputs, tool(["add", "-t", name], inputs), ours);

    const other = amounts.map((a, c) => ((c + a) % all.length + all.length) % all.length);
    const pairs = all.map((t, c) => `${t} ${all[other[c]]}`);
    const frames = tool(["diff", "-t", name], pairs).map((line) => line.split(/\s/)[0]);
    compare(`diff -t ${name}`, pairs, frames, all.map((t, c) => String(new Timecode(c, name).until(new Timecode(other[c], name)))));
  }
});

test("convert over every count of a day, each rounding, and given rates", { skip }, () => {
  const cases = [
    ["pal", "df", "nearest"], ["df", "pal", "down"], ["ndf", "df", "nearest"],
    ["df2398", "film", "nearest"], ["hundredths", "df2398", "up"],
  ];
  for (const [from, to, rounding] of cases) {
    const all = labels(from);
    const ours = all.map((t, c) => new Timecode(c, from).convert(to, { rounding }).toString());
    compare(`convert ${from} ${to} ${rounding}`, all,
      tool(["convert", "--from", from, "--to", to, "--rounding", rounding], all), ours);
  }
  const all = labels("ndf");
  const ours = all.map((t, c) => new Timecode(c, "ndf").convert("pal", { rate: 30, toRate: "50/2" }).toString());
  compare("convert ndf at 30 to pal", all,
    tool(["convert", "--from", "ndf", "--to", "pal", "--from-rate", "30", "--to-rate", "50/2"], all), ours);
});

// Labels written with ':' before the frames, the type named by a rate
// spelling, and clock time both ways, at a rate given as a decimal.
test("labels with ':', rate spellings and clock time over every count of a day", { skip }, () => {
  for (const [name, spelling, rate] of [["pal", "25", undefined], ["df", "29.97", 23.976], ["df2398", "23.98DF", undefined]]) {
    const all = labels(name);
    const colons = all.map((t, c) => new Timecode(c, spelling).format({ colons: true }));
    const checked = colons.map((t) => (checkLabel(t, spelling) === null ? "valid" : `invalid: ${checkLabel(t, spelling)}`));
    compare(`check -t ${spelling}`, colons, tool(["check", "-t", spelling], colons), checked);

    const rateArgs = rate === undefined ? [] : ["--rate", String(rate)];
    const clocks = all.map((t, c) => new Timecode(c, spelling).toTimeString({ decimal: ",", places: 4, rate }));
    compare(`to-clock -t ${spelling}`, colons, tool(["to-clock", "-t", spelling, "--comma", "--places", "4", ...rateArgs], colons), clocks);
    const back = clocks.map((t) => Timecode.fromTimeString(t, spelling, { rounding: "up", rate }).toString());
    compare(`from-clock -t ${spelling}`, clocks, tool(["from-clock", "-t", spelling, "--rounding", "up", ...rateArgs], clocks), back);
  }
});
