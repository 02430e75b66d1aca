# TCCONV_FUZZ_TARGETS: the names in fuzz/targets.txt, the one list of the
# libFuzzer targets that the build and the CI fuzz step share.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt TCCONV_FUZZ_TARGETS
  REGEX "^[a-z0-9_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/targets.txt)

# Sources that a target compiles beside its own file: the value calls of
# the WebAssembly module are built natively only here.
set(TCCONV_FUZZ_SOURCES_value_abi
  ${CMAKE_CURRENT_LIST_DIR}/../bindings/js/abi/value_abi.cpp)
