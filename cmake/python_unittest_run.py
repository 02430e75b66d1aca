"""Runs unittest ids as `python -m unittest -v ID...` does, from the
current folder, and exits 77 when nothing ran but skips: ctest
(SKIP_RETURN_CODE, cmake/python_tests.cmake) then reports the test as
skipped, with the reason printed here, instead of passed.

Exit status: 0 when a test passed and none failed, 1 when one failed or
erred (or nothing was found), 77 when every test, or the class or module
set-up that holds them, skipped.
"""
import os
import sys
import unittest

SKIPPED = 77


def main(ids):
    sys.path.insert(0, os.getcwd())
    suite = unittest.defaultTestLoader.loadTestsFromNames(ids)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    # A class or module set-up that skips is recorded as one skip that is
    # no TestCase, and its tests are not run at all.
    skipped_tests = sum(isinstance(t, unittest.TestCase) for t, _ in result.skipped)
    ran = result.testsRun - skipped_tests
    if ran == 0 and result.skipped:
        print(f"SKIPPED: nothing in {' '.join(ids)} ran", file=sys.stderr)
        return SKIPPED
    if ran == 0:
        print(f"no test found in {' '.join(ids)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
