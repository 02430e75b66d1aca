# Build-wide settings that every target shares: the sanitizers, coverage,
# the warning flags, and the path mapping that makes builds reproducible.
#
# TCCONV_SANITIZE   "" (none), "address,undefined" or "thread": the
#                   sanitizers compiled into every object and executable.
# TCCONV_COVERAGE   gcov instrumentation of every object.
# TCCONV_NO_INT128  the C++ core's portable arithmetic (two 64-bit halves
#                   for 128 bits, no compiler builtins) in every target
#                   that includes it, as a compiler without them builds.
# tcconv::warnings  INTERFACE target with the project's warning flags,
#                   warnings as errors under TCCONV_WERROR.
set(TCCONV_SANITIZE "" CACHE STRING
    "Sanitizers for every target: empty, address,undefined or thread")
set_property(CACHE TCCONV_SANITIZE PROPERTY STRINGS "" "address,undefined" "thread")
option(TCCONV_COVERAGE "Instrument every object for gcov coverage" OFF)
option(TCCONV_NO_INT128 "Build the C++ core without __int128 and builtins" OFF)
if(TCCONV_NO_INT128)
  add_compile_definitions(TCCONV_NO_INT128)
endif()

string(REPLACE "," ";" _tcconv_sanitizers "${TCCONV_SANITIZE}")
foreach(_name address undefined thread)
  string(TOUPPER ${_name} _upper)
  if(_name IN_LIST _tcconv_sanitizers)
    set(TCCONV_SANITIZE_${_upper} ON)
  else()
    set(TCCONV_SANITIZE_${_upper} OFF)
  endif()
endforeach()
foreach(_name IN LISTS _tcconv_sanitizers)
  if(NOT _name MATCHES "^(address|undefined|thread)$")
    message(FATAL_ERROR "TCCONV_SANITIZE: unknown sanitizer '${_name}'")
  endif()
endforeach()
if(TCCONV_SANITIZE_THREAD AND (TCCONV_SANITIZE_ADDRESS OR TCCONV_SANITIZE_UNDEFINED))
  message(FATAL_ERROR "TCCONV_SANITIZE: thread cannot be combined with others")
endif()

if(TCCONV_SANITIZE)
  add_compile_options(-fsanitize=${TCCONV_SANITIZE} -fno-omit-frame-pointer)
  if(NOT TCCONV_SANITIZE_THREAD)
    add_compile_options(-fno-sanitize-recover=all)
  endif()
  add_link_options(-fsanitize=${TCCONV_SANITIZE})
endif()
if(TCCONV_COVERAGE)
  add_compile_options(--coverage -O0)
  add_link_options(--coverage)
endif()
# Instrumented builds resolve their runtime from the executable and are
# neither optimized across files nor packaged.
if(TCCONV_SANITIZE OR TCCONV_COVERAGE)
  set(TCCONV_INSTRUMENTED ON)
else()
  set(TCCONV_INSTRUMENTED OFF)
endif()

add_library(tcconv_warnings INTERFACE)
add_library(tcconv::warnings ALIAS tcconv_warnings)
target_compile_options(tcconv_warnings INTERFACE
  -Wall -Wextra -Wconversion -Wshadow
  $<$<BOOL:${TCCONV_WERROR}>:-Werror>)

# Reproducible builds: the source and build folders are named "." and
# "build" in debug information, __FILE__ and assertion texts, and a built
# program finds the library relative to itself, so that two checkouts of
# one commit give the same bytes. Debug builds keep the real paths, for a
# debugger to find the sources, and so does coverage, for gcov. Of two
# matching maps the later wins, so the build folder, often inside the
# source folder, comes last. The maps go to the link too: link-time
# optimization writes the debug information of its own unit there.
if(NOT TCCONV_COVERAGE)
  set(_tcconv_prefix_maps
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${_tcconv_prefix_maps}>")
  add_link_options("$<$<NOT:$<CONFIG:Debug>>:${_tcconv_prefix_maps}>")
endif()
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
