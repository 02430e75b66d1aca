"""Runs the examples of the README and docs/ that are marked to run on a
built tree, so that an example that stops working fails the tests.

A fenced block runs when its info string is a language followed by the
word "run": ```sh run, ```python run or ```js run. The convention, as
docs/development.md describes it:

- sh: a line starting with "$ " is a command; the lines after it up to the
  next "$ " line are its standard output, compared exactly; a last line
  "..." stands for the rest of a long output, and the lines above it are
  compared with its first lines. A command that
  shows output is judged by it alone (`check` exits 1 for an invalid
  label, as documented); one that shows none must exit 0. A block with no
  "$ " line is one bash script that must exit 0. `tcconv` is the built
  tool, found first on PATH.
- python: the block saved as a script and run with this interpreter, as a
  user runs a saved example (so a script that needs a main guard shows
  it). A line whose comment reads "# raises NAME" must raise an exception
  of that class name; its other comments are not checked. A block that
  imports a module which is not installed (pandas, dask) is skipped,
  saying so, unless --no-skip is given.
- js: the block saved as an ES module and run with node, with "tcconv"
  resolving to the package folder given by --js-package.

Every block runs in a scratch folder of its own, so files one command
writes are there for the next.

Usage:
  run_examples.py list [--lang L,L...] FILE...     FILE:LINE LANG, a block a line
  run_examples.py run [options] FILE:LINE...     those blocks
  run_examples.py run [options] [--lang L,L...] FILE...   every block of the files
Options: --tool-dir DIR (the folder holding tcconv), --js-package DIR,
  --no-skip. Exit status: 0 when every block passed, 1 when one failed,
  77 when none failed and one was skipped.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(\w+) run\s*$")
SKIP = 77
TIMEOUT = 120  # seconds a block may take; a hung example is a failure


def execute(command, **kwargs):
    """subprocess.run with the block's time limit; a run past it is
    returned as exit status None with what it wrote meanwhile."""
    try:
        return subprocess.run(command, capture_output=True, text=True,
                              timeout=TIMEOUT, **kwargs)
    except subprocess.TimeoutExpired as e:
        def text(b):
            return b.decode(errors="replace") if isinstance(b, bytes) else b or ""
        return subprocess.CompletedProcess(
            command, None, text(e.stdout),
            text(e.stderr) + f"\n(killed after {TIMEOUT} s)")


def blocks(path):
    """(line of the opening fence, language, text) of each marked block."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = []
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        start, body = i + 1, []
        i += 1
        while i < len(lines) and not lines[i].startswith("```"):
            body.append(lines[i])
            i += 1
        if i == len(lines):
            raise SystemExit(f"{path}:{start}: the block is never closed")
        found.append((start, m.group(1), "\n".join(body) + "\n"))
        i += 1
    return found


def run_sh(text, env, cwd):
    """Failures of a shell block, as messages."""
    lines = text.splitlines()
    if not any(line.startswith("$ ") for line in lines):
        p = execute(["bash", "-e", "-c", text], cwd=cwd, env=env)
        if p.returncode != 0:
            return [f"exit {p.returncode}: {p.stderr[-800:]}"]
        return []
    commands = []  # (command, the output lines shown under it)
    for line in lines:
        if line.startswith("$ "):
            commands.append((line[2:], []))
        elif commands:
            commands[-1][1].append(line)
        elif line.strip():
            return [f"a line before the first '$ ' prompt: {line!r}"]
    failures = []
    for command, shown in commands:
        p = execute(["bash", "-c", command], cwd=cwd, env=env)
        got = p.stdout.splitlines()
        if shown and shown[-1] == "...":
            shown = shown[:-1]
            got = got[:len(shown)]
        if shown and got != shown:
            failures.append(f"$ {command}\n  shown: {shown}\n  got:   {got}"
                            f"\n  stderr: {p.stderr[-400:]!r}")
        elif not shown and p.returncode != 0:
            failures.append(f"$ {command}\n  exit {p.returncode}: "
                            f"{p.stderr[-400:]!r}")
    return failures


RAISES = re.compile(r"^(\s*)(.*?)\s*#\s*raises (\w+)\b.*$")

PY_RAISES = """\
def _expect_raise(name, run):
    try:
        run()
    except Exception as e:
        if name not in [c.__name__ for c in type(e).__mro__]:
            raise
    else:
        raise AssertionError(f"no {name} was raised")
"""


def python_script(text):
    """The block with each "# raises NAME" line made an assertion."""
    out = []
    for line in text.splitlines():
        m = RAISES.match(line)
        if m:
            indent, statement, name = m.groups()
            line = f"{indent}_expect_raise({name!r}, lambda: {statement})"
        out.append(line)
    script = "\n".join(out) + "\n"
    if "_expect_raise(" in script:
        script = PY_RAISES + script
    return script


def run_python(text, env, cwd, no_skip):
    """(failures, the reason for a skip or None) of a Python block."""
    path = os.path.join(cwd, "example.py")
    with open(path, "w", encoding="utf-8") as f:
        f.write(python_script(text))
    p = execute([sys.executable, path], cwd=cwd, env=env)
    if p.returncode == 0:
        return [], None
    missing = re.search(r"ModuleNotFoundError: No module named '([\w.]+)'",
                        p.stderr)
    if missing and missing.group(1).split(".")[0] != "tcconv" and not no_skip:
        return [], f"needs the module {missing.group(1)}, not installed here"
    return [f"exit {p.returncode}: {p.stderr[-1500:]}"], None


def run_js(text, env, cwd, package):
    if not package:
        return ["a js block needs --js-package"]
    modules = os.path.join(cwd, "node_modules")
    os.mkdir(modules)
    os.symlink(os.path.abspath(package), os.path.join(modules, "tcconv"))
    path = os.path.join(cwd, "example.mjs")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    p = execute(["node", path], cwd=cwd, env=env)
    if p.returncode != 0:
        return [f"exit {p.returncode}: {p.stderr[-1500:]}"]
    return []


def main():
    parser = argparse.ArgumentParser(usage=__doc__.split("Usage:")[1])
    parser.add_argument("action", choices=["list", "run"])
    parser.add_argument("items", nargs="+")
    parser.add_argument("--lang", default="sh,python,js",
                        type=lambda s: s.split(","))
    parser.add_argument("--tool-dir")
    parser.add_argument("--js-package")
    parser.add_argument("--no-skip", action="store_true")
    args = parser.parse_args()

    chosen = []  # (file, line, language, text)
    for item in args.items:
        path, _, line = item.partition(":")
        for start, lang, text in blocks(path):
            if (line and int(line) == start) or (not line and lang in args.lang):
                chosen.append((path, start, lang, text))
        if line and not any(c[0] == path and c[1] == int(line) for c in chosen):
            raise SystemExit(f"{item}: no block marked to run starts there")
    if args.action == "list":
        for path, start, lang, _ in chosen:
            print(f"{path}:{start} {lang}")
        return 0

    env = dict(os.environ)
    if args.tool_dir:
        env["PATH"] = os.path.abspath(args.tool_dir) + os.pathsep + env["PATH"]
    failed = skipped = 0
    for path, start, lang, text in chosen:
        where = f"{path}:{start} ({lang})"
        with tempfile.TemporaryDirectory() as cwd:
            skip = None
            if lang == "sh":
                failures = run_sh(text, env, cwd)
            elif lang == "python":
                failures, skip = run_python(text, env, cwd, args.no_skip)
            elif lang == "js":
                failures = run_js(text, env, cwd, args.js_package)
            else:
                failures = [f"no runner for the language {lang}"]
        if failures:
            failed += 1
            print(f"FAIL {where}")
            for message in failures:
                print("  " + message.replace("\n", "\n  "))
        elif skip:
            skipped += 1
            print(f"SKIPPED {where}: {skip}")
        else:
            print(f"ok {where}")
    print(f"examples: {len(chosen) - failed - skipped} passed, {failed} failed, "
          f"{skipped} skipped")
    if failed:
        return 1
    return SKIP if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
