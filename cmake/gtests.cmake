# GoogleTest binaries as ctests, one a test case, named without the
# parameter values that gtest would otherwise print into them (a suite's
# name generator names each case).
#
# tcconv_discover_gtests(target [LABELS label...] [gtest_discover_tests options...])
# adds the cases of target in two sets: the sweeps, whose suite or test
# name says that they cover a day or every count ("*Day*", "*EveryCount*"),
# and the others, which prove the main paths in a moment and carry the
# label quick. Each case claims one core (cmake/test_cores.cmake); the
# sweeps, of a second or so each, start before the quick cases and after
# the longer sweeps of the tool and the Python suites.
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/test_cores.cmake)

set(TCCONV_GTEST_SWEEPS "*Day*:*EveryCount*")

function(tcconv_discover_gtests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS")
  set(_quick quick ${arg_LABELS})
  gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS} NO_PRETTY_VALUES
    TEST_FILTER "-${TCCONV_GTEST_SWEEPS}"
    PROPERTIES RESOURCE_GROUPS cores:1 LABELS "${_quick}")
  set(_labels)
  if(arg_LABELS)
    set(_labels LABELS "${arg_LABELS}")
  endif()
  gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS} NO_PRETTY_VALUES
    TEST_FILTER "${TCCONV_GTEST_SWEEPS}"
    PROPERTIES RESOURCE_GROUPS cores:1 COST 1 ${_labels})
endfunction()
