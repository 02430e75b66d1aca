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
import tempfile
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


def run_bytes(*args, stdin=b""):
    """Runs the tool on bytes; returns (exit status, stdout bytes, stderr
    text), for the file commands, whose output is the file's bytes."""
    p = subprocess.run([TOOL, *args], input=stdin, capture_output=True,
                       timeout=300)
    return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")


def data_path(folder, name):
    """The path of a file of tests/data/FOLDER."""
    return os.path.join(SOURCE_DIR, "tests", "data", folder, name)


def data_bytes(folder, name):
    with open(data_path(folder, name), "rb") as f:
        return f.read()


class TempFileCase(unittest.TestCase):
    """A test of the file commands' writing: each test has a copy of the
    fixture FIXTURE (a folder of tests/data and a name) at self.path, as
    NAME, of mode 0640, in a folder of its own."""

    FIXTURE = ("", "")
    NAME = ""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, self.NAME)
        with open(self.path, "wb") as f:
            f.write(data_bytes(*self.FIXTURE))
        os.chmod(self.path, 0o640)

    def tearDown(self):
        self.dir.cleanup()

    def contents(self, path=None):
        with open(path or self.path, "rb") as f:
            return f.read()


def main():
    """Runs the calling test module with the tool and the source tree
    named on the command line."""
    global TOOL, SOURCE_DIR
    TOOL, SOURCE_DIR = sys.argv[1], sys.argv[2]
    unittest.main(module="__main__", argv=sys.argv[:1] + sys.argv[3:],
                  verbosity=1)
