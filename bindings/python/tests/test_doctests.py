"""The examples in the package's docstrings, run as tests."""

import doctest

import tcconv
from tcconv import _core, _values, edl, scc, subtitles


def load_tests(loader, tests, pattern):
    for module in (tcconv, _core, _values, edl, scc, subtitles):
        tests.addTests(doctest.DocTestSuite(module))
    return tests
