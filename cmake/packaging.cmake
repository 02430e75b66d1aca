# Debian packages by component (cpack -G DEB):
#   libtcconv1      runtime: the shared library and its SONAME link
#   libtcconv-dev   development: headers, the link, CMake and pkg-config files
#   python3-tcconv  python: the package and its extension module
#   tcconv          tool: the command-line tool and its man page
# The tool has its own package so that a host linking the library does not
# pull in a program it never runs. Whatever the tool's install rules leave
# without a component ("Unspecified") is packaged with the tool.
set(CPACK_PACKAGE_NAME tcconv)
set(CPACK_PACKAGE_VENDOR "the tcconv authors")
set(CPACK_PACKAGE_CONTACT "tcconv authors <maintainers@tcconv.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(_tcconv_components runtime development python)
if(TARGET tcconv_cli)
  list(APPEND _tcconv_components tool Unspecified)
endif()
set(CPACK_COMPONENTS_ALL ${_tcconv_components})
foreach(_component IN LISTS _tcconv_components)
  string(TOUPPER ${_component} _upper)
  if(_component STREQUAL "Unspecified")
    set(CPACK_COMPONENT_${_upper}_GROUP tool)
  else()
    set(CPACK_COMPONENT_${_upper}_GROUP ${_component})
  endif()
endforeach()

set(_tcconv_exact "libtcconv${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtcconv${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "${PROJECT_DESCRIPTION} (shared library)\n Converts between frame counts and timecodes in text, BCD, byte and packed\n forms for film, NTSC, PAL, 720p, hundredths and IRIG time.")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The library's folder is in the dynamic linker's cache: the ldconfig
# trigger refreshes it once per dpkg run.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtcconv-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${_tcconv_exact}")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "${PROJECT_DESCRIPTION} (development files)\n The C header tcconv.h, the C++ core tcconv.hpp and tcconv/*.hpp, and the CMake and\n pkg-config files to build against libtcconv.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-tcconv)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The extension is built for one minor version of Python 3; it links the
# library, the C library and, for the C++ core's helpers, libstdc++ and
# libgcc.
if(Python3_VERSION_MINOR)
  math(EXPR _tcconv_python_next "${Python3_VERSION_MINOR} + 1")
  set(_tcconv_python_depends
    "python3 (>= 3.${Python3_VERSION_MINOR}), python3 (<< 3.${_tcconv_python_next})")
else()
  set(_tcconv_python_depends python3)
endif()
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "${_tcconv_exact}, ${_tcconv_python_depends}, libc6, libstdc++6, libgcc-s1")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
  "${PROJECT_DESCRIPTION} (Python bindings)\n An extension module built from the C++ core over libtcconv, with timecode\n values and column calls.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME tcconv)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION video)
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${_tcconv_exact}, libc6, libstdc++6, libgcc-s1")
set(CPACK_DEBIAN_TOOL_DESCRIPTION
  "${PROJECT_DESCRIPTION} (command-line tool)\n Converts frame counts and timecodes from the shell.")

# Every package carries the license as its copyright file and the
# project's changelog, compressed, in its documentation folder.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
  ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
tcconv_gzip(${PROJECT_BINARY_DIR}/debian/changelog
  ${PROJECT_BINARY_DIR}/debian/changelog.gz tcconv_debian_changelog)
# Every component installs it, the runtime too, so building the library
# alone must make it.
add_dependencies(tcconv tcconv_debian_changelog)
foreach(_component IN LISTS _tcconv_components)
  string(TOUPPER ${_component} _upper)
  if(_component STREQUAL "Unspecified")
    continue()
  endif()
  set(_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${_upper}_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${_doc}
    RENAME copyright COMPONENT ${_component})
  install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${_doc}
    COMPONENT ${_component})
endforeach()

include(CPack)
