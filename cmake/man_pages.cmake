# Compressed files for the packages. Manual pages: each page is configured with the version of the build,
# compressed as Debian wants (gzip -9n: no name, no time stamp, so the same
# bytes in every build) and installed with its component.
#
# tcconv_man_page(PAGE section COMPONENT component)
#   PAGE is a page source beside the calling CMakeLists.txt, named
#   name.section. Every configured page is also recorded in the global
#   property TCCONV_MAN_PAGES for the lint test.
find_program(TCCONV_GZIP gzip REQUIRED)

# tcconv_gzip(INPUT OUTPUT TARGET): OUTPUT, the compressed INPUT, built by
# the target TARGET with every build.
function(tcconv_gzip input output target)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TCCONV_GZIP} -9n -c ${input} > ${output}
    DEPENDS ${input}
    COMMENT "Compressing ${output}")
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

function(tcconv_man_page page)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT" "")
  get_filename_component(_name ${page} NAME)
  string(REGEX MATCH "[0-9]$" _section ${_name})
  set(_configured ${CMAKE_CURRENT_BINARY_DIR}/man/${_name})
  configure_file(${page} ${_configured} @ONLY)
  string(MAKE_C_IDENTIFIER ${_name} _id)
  tcconv_gzip(${_configured} ${_configured}.gz tcconv_man_${_id})
  install(FILES ${_configured}.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man${_section}
    COMPONENT ${arg_COMPONENT})
  set_property(GLOBAL APPEND PROPERTY TCCONV_MAN_PAGES ${_configured})
endfunction()
