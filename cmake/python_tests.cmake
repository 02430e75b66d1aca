# Tests that import the built extension, and with it the library, into
# Python. Python loads them with dlopen, so in a sanitizer build the
# sanitizer's runtime must be preloaded; ThreadSanitizer's cannot be, and
# such tests are not added there.
#
# tcconv_add_python_test(NAME name DIRECTORY dir [PATTERN glob]
#                        [ENVIRONMENT var=value...])
# runs `python3 -m unittest discover` in dir with TCCONV_LIBRARY set to
# the built library, for tests that load it with ctypes.
find_package(Python3 COMPONENTS Interpreter)

function(tcconv_add_python_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DIRECTORY;PATTERN" "ENVIRONMENT")
  if(NOT Python3_Interpreter_FOUND OR TCCONV_SANITIZE_THREAD)
    return()
  endif()
  set(_env "TCCONV_LIBRARY=$<TARGET_FILE:tcconv>" "PYTHONDONTWRITEBYTECODE=1"
           ${arg_ENVIRONMENT})
  if(TCCONV_SANITIZE_ADDRESS)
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
  if(NOT arg_PATTERN)
    set(arg_PATTERN "test*.py")
  endif()
  add_test(NAME ${arg_NAME}
    COMMAND ${Python3_EXECUTABLE} -m unittest discover -v
            -s ${arg_DIRECTORY} -t ${arg_DIRECTORY} -p "${arg_PATTERN}")
  set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300)
endfunction()
