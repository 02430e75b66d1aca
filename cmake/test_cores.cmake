# How many tests ctest runs side by side: one per core of the machine that
# configured the build.
#
# A test preset can give ctest only a fixed job count, and ctest run
# without one runs one test at a time. So the presets give a large job
# count and a resource file, written here, that holds one slot per core;
# every test claims the slots it keeps busy (RESOURCE_GROUPS "cores:N"),
# and ctest starts a test only while it has slots free. The core count is
# that of `nproc`, which honours a CPU affinity mask such as taskset's;
# TCCONV_TEST_CORES overrides it.
#
# tcconv_claim_cores()       every test added in the calling folder that
#                            claims no cores itself claims one, at the end
#                            of the folder;
# tcconv_cores(VAR N)        VAR is the claim of N cores, at most all of
#                            them, for tests that run N processes or
#                            threads at once;
# TCCONV_ONE_CORE            the claim of one core, for the PROPERTIES of
#                            gtest_discover_tests;
# TCCONV_SWEEP_COST          the COST of a test that sweeps a whole day.

if(NOT TCCONV_TEST_CORES)
  execute_process(COMMAND nproc OUTPUT_VARIABLE _tcconv_nproc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _tcconv_nproc_status)
  if(NOT _tcconv_nproc_status EQUAL 0 OR NOT _tcconv_nproc MATCHES "^[1-9][0-9]*$")
    cmake_host_system_information(RESULT _tcconv_nproc QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  set(TCCONV_TEST_CORES ${_tcconv_nproc} CACHE STRING
      "Cores that ctest fills with tests when run with the presets' resource file")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/test_cores.json @ONLY CONTENT [=[
{
  "version": {"major": 1, "minor": 0},
  "local": [{"cores": [{"id": "0", "slots": @TCCONV_TEST_CORES@}]}]
}
]=])

set(TCCONV_ONE_CORE RESOURCE_GROUPS cores:1)
# The COST of a whole-day sweep a core keeps busy for seconds. Until a
# build has timings of its own, ctest starts the tests of higher cost
# first; starting the long ones first keeps every core busy to the end.
set(TCCONV_SWEEP_COST 10)

function(tcconv_cores var n)
  if(n GREATER TCCONV_TEST_CORES)
    set(n ${TCCONV_TEST_CORES})
  endif()
  set(${var} "cores:${n}" PARENT_SCOPE)
endfunction()

function(_tcconv_claim_one_core)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_test IN LISTS _tests)
    get_test_property(${_test} RESOURCE_GROUPS _groups)
    if(NOT _groups)
      set_tests_properties(${_test} PROPERTIES RESOURCE_GROUPS cores:1)
    endif()
  endforeach()
endfunction()

function(tcconv_claim_cores)
  get_property(_deferred DIRECTORY PROPERTY TCCONV_CLAIMS_CORES)
  if(NOT _deferred)
    set_property(DIRECTORY PROPERTY TCCONV_CLAIMS_CORES ON)
    cmake_language(DEFER CALL _tcconv_claim_one_core)
  endif()
endfunction()
