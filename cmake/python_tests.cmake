# Python unittest suites as ctests, one a test class, so that ctest runs
# them side by side and a failure names its class.
#
# tcconv_add_python_test(NAME prefix DIRECTORY dir [PATTERN glob...]
#                        [QUICK id...] [CORES id=N...]
#                        [ENVIRONMENT var=value...] [NATIVE])
# finds the test modules in dir (PATTERN, "test*.py" by default) when CMake
# configures, without importing them, and adds for each test class:
#   - a test per class, prefix/module.Class, when the class is QUICK: the
#     quick loop's tests, labelled quick;
#   - a test per method, prefix/module.Class.method, otherwise: the
#     classes that sweep whole days, each of whose methods takes seconds.
# A module whose tests only its load_tests function knows is one test,
# prefix/module. Where the pattern matches one module, the names leave
# out "module.". An id of QUICK or CORES names a module, a class or a
# method ("test_days", "test_days.LabelSweepTest", ...) and covers what is
# in it. CORES gives the cores that the named tests keep busy, for tests
# that run several processes at once. New modules, classes and methods
# are found on the next configure.
#
# The tests run the unittest ids in dir through python_unittest_run.py,
# which exits 77 when everything in a test skipped, so that ctest reports
# it skipped (SKIP_RETURN_CODE), not passed. Python loads the extension,
# and with it the library, with dlopen, so in a sanitizer
# build the sanitizer's runtime must be preloaded; ThreadSanitizer's cannot
# be, and such suites are not added there. NATIVE suites drive the built
# programs rather than load the library into Python: they get no preload,
# and are added under ThreadSanitizer too.
#
# The sweeps carry a COST, so that in a build that has no test timings
# yet ctest starts them first and fills the cores with the short tests
# after (cmake/test_cores.cmake).
#
# TCCONV_BUILD_SWEEP, for suites that read it, is "full" in optimised
# builds and "short" in the others (the sanitizer and coverage presets), as
# in the C++ tests: a whole-day sweep there covers a share of the day.
# TCCONV_SWEEP in the environment of ctest overrides it.
find_package(Python3 COMPONENTS Interpreter)
include(${CMAKE_CURRENT_LIST_DIR}/test_cores.cmake)
set(_tcconv_python_test_ids ${CMAKE_CURRENT_LIST_DIR}/python_test_ids.py)
set(_tcconv_python_unittest_run ${CMAKE_CURRENT_LIST_DIR}/python_unittest_run.py)

# Whether ID (module.Class.method) is or lies in one of the ids listed.
function(_tcconv_id_in id out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(_entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" _entry "${_entry}")
    string(LENGTH "${_entry}." _n)
    string(SUBSTRING "${id}." 0 ${_n} _head)
    if(_head STREQUAL "${_entry}.")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# tcconv_python_test_env(out [NATIVE] [ENVIRONMENT var=value...]) sets out
# to the environment of a Python test of this build (the sweep share, and
# the sanitizer's runtime preloaded unless NATIVE), or to NOTFOUND where
# such a test cannot run here.
function(tcconv_python_test_env out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NATIVE" "" "ENVIRONMENT")
  set(${out} NOTFOUND PARENT_SCOPE)
  if(NOT Python3_Interpreter_FOUND OR (TCCONV_SANITIZE_THREAD AND NOT arg_NATIVE))
    return()
  endif()
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT TCCONV_INSTRUMENTED)
    set(_sweep full)
  else()
    set(_sweep short)
  endif()
  set(_env "TCCONV_LIBRARY=$<TARGET_FILE:tcconv>" "PYTHONDONTWRITEBYTECODE=1"
           "TCCONV_BUILD_SWEEP=${_sweep}" ${arg_ENVIRONMENT})
  if(TCCONV_SANITIZE_ADDRESS AND NOT arg_NATIVE)
    if(CMAKE_C_COMPILER_ID STREQUAL "Clang")
      set(_asan_name libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so)
    else()
      set(_asan_name libasan.so)
    endif()
    execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=${_asan_name}
                    OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS "${_asan}")
      return()
    endif()
    list(APPEND _env "LD_PRELOAD=${_asan}" "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set(${out} "${_env}" PARENT_SCOPE)
endfunction()

function(tcconv_add_python_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NATIVE" "NAME;DIRECTORY"
                        "PATTERN;QUICK;CORES;ENVIRONMENT")
  if(arg_NATIVE)
    tcconv_python_test_env(_env NATIVE ENVIRONMENT ${arg_ENVIRONMENT})
  else()
    tcconv_python_test_env(_env ENVIRONMENT ${arg_ENVIRONMENT})
  endif()
  if(NOT _env)
    return()
  endif()
  if(NOT arg_PATTERN)
    set(arg_PATTERN "test*.py")
  endif()

  # The modules, listed again when one is added, removed or edited.
  set(_globs)
  foreach(_pattern IN LISTS arg_PATTERN)
    list(APPEND _globs ${arg_DIRECTORY}/${_pattern})
  endforeach()
  file(GLOB _modules CONFIGURE_DEPENDS ${_globs})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_modules})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${_tcconv_python_test_ids} ${arg_DIRECTORY} ${arg_PATTERN}
    OUTPUT_VARIABLE _listing RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "cannot list the Python tests in ${arg_DIRECTORY}")
  endif()
  string(REPLACE "\n" ";" _lines "${_listing}")

  set(_ids)
  foreach(_line IN LISTS _lines)
    if(_line STREQUAL "")
      continue()
    endif()
    string(REPLACE " " ";" _words "${_line}")
    list(POP_FRONT _words _group)
    _tcconv_id_in(${_group} _quick ${arg_QUICK})
    if(_quick OR NOT _words)
      list(APPEND _ids ${_group})
    else()
      foreach(_method IN LISTS _words)
        list(APPEND _ids ${_group}.${_method})
      endforeach()
    endif()
  endforeach()

  # With one module, the tests are named for its classes alone.
  list(LENGTH _modules _module_count)
  foreach(_id IN LISTS _ids)
    set(_test ${arg_NAME}/${_id})
    if(_module_count EQUAL 1)
      string(FIND "${_id}" "." _dot)
      if(_dot GREATER 0)
        math(EXPR _dot "${_dot} + 1")
        string(SUBSTRING "${_id}" ${_dot} -1 _name)
        set(_test ${arg_NAME}/${_name})
      endif()
    endif()
    add_test(NAME ${_test}
      COMMAND ${Python3_EXECUTABLE} ${_tcconv_python_unittest_run} ${_id}
      WORKING_DIRECTORY ${arg_DIRECTORY})
    set(_n 1)
    foreach(_entry IN LISTS arg_CORES)
      _tcconv_id_in(${_id} _in ${_entry})
      if(_in)
        string(REGEX REPLACE ".*=" "" _n "${_entry}")
      endif()
    endforeach()
    tcconv_cores(_cores ${_n})
    set_tests_properties(${_test} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300
                                             RESOURCE_GROUPS ${_cores}
                                             SKIP_RETURN_CODE 77)
    _tcconv_id_in(${_id} _quick ${arg_QUICK})
    if(_quick)
      set_tests_properties(${_test} PROPERTIES LABELS quick)
    else()
      math(EXPR _cost "${TCCONV_SWEEP_COST} * ${_n}")
      set_tests_properties(${_test} PROPERTIES COST ${_cost} LABELS sweep)
    endif()
  endforeach()
endfunction()
