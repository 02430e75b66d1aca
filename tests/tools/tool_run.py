"""What the tool's tests share: where the built tool and the source tree
are, how much of a day the sweeps cover, and a run of the tool.

TCCONV_CLI and TCCONV_SOURCE_DIR name the two, or main() takes them from
the command line: TEST_MODULE.py PATH_TO_TCCONV SOURCE_DIR [TEST...].
FULL_SWEEP is false with TCCONV_SWEEP=short; unset, TCCONV_SWEEP takes the
value of TCCONV_BUILD_SWEEP, which ctest sets to short in unoptimised
builds.
"""
import os
import subprocess
import sys
import unittest

TOOL = os.environ.get("TCCONV_CLI")
SOURCE_DIR = os.environ.get("TCCONV_SOURCE_DIR")
FULL_SWEEP = (os.environ.get("TCCONV_SWEEP")
              or os.environ.get("TCCONV_BUILD_SWEEP", "full")) != "short"


def run(*args, stdin=b""):
    """Runs the tool; returns (exit status, stdout text, stderr text)."""
    if isinstance(stdin, str):
        stdin = stdin.encode()
    p = subprocess.run([TOOL, *args], input=stdin, capture_output=True,
                       timeout=300)
    return (p.returncode, p.stdout.decode("utf-8", "surrogateescape"),
            p.stderr.decode("utf-8", "surrogateescape"))


def out(*args, stdin=b""):
    """The stdout lines of a run that must succeed."""
    code, stdout, stderr = run(*args, stdin=stdin)
    if code != 0:
        raise AssertionError(f"{args}: exit {code}: {stderr[-500:]}")
    return stdout.split("\n")[:-1]


def main():
    """Runs the calling test module with the tool and the source tree
    named on the command line."""
    global TOOL, SOURCE_DIR
    TOOL, SOURCE_DIR = sys.argv[1], sys.argv[2]
    unittest.main(module="__main__", argv=sys.argv[:1] + sys.argv[3:],
                  verbosity=1)
