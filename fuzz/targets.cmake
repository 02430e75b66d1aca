# TCCONV_FUZZ_TARGETS: the names in fuzz/targets.txt, the one list of the
# libFuzzer targets that the build and the CI fuzz step share.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt TCCONV_FUZZ_TARGETS
  REGEX "^[a-z0-9_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/targets.txt)
