# Runs PROGRAM and fails unless it exits 0 and prints exactly the text of
# the file EXPECTED: cmake -DPROGRAM=... -DEXPECTED=... -P run_and_compare.cmake
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
file(READ ${EXPECTED} _expected)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${_rc}")
endif()
if(NOT _out STREQUAL _expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${_out}\nexpected\n${_expected}")
endif()
