# Install rules and the CMake and pkg-config packages of tcconv.
#
# Components:
#   runtime      libtcconv.so.1 and libtcconv.so.1.1.0
#   development  tcconv.h, the C++ core tcconv.hpp and tcconv/*.hpp, the
#                libtcconv.so link, the CMake package and tcconv.pc
#   python       the package "tcconv" and its extension module
#   tool         the command-line tool and its man page (installed by tools/)
include(CMakePackageConfigHelpers)

set(TCCONV_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tcconv
    CACHE STRING "Where the CMake package files go, relative to the prefix")
set(TCCONV_PKGCONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    CACHE STRING "Where tcconv.pc goes, relative to the prefix")
set(TCCONV_PYTHON_INSTALL_DIR "" CACHE STRING
    "Where the Python package goes, relative to the prefix (empty: where the prefix's python3 looks)")
# Debian's python3 searches lib/python3/dist-packages under /usr and
# lib/python3.X/dist-packages (X its minor version) under /usr/local; the
# version is that of the interpreter found here.
set(_tcconv_python_dir "${TCCONV_PYTHON_INSTALL_DIR}")
if(_tcconv_python_dir STREQUAL "")
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR NOT Python3_Interpreter_FOUND)
    set(_tcconv_python_dir lib/python3/dist-packages)
  else()
    set(_tcconv_python_dir
        lib/python${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}/dist-packages)
  endif()
endif()

install(TARGETS tcconv EXPORT tcconv-targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT runtime
    NAMELINK_COMPONENT development
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT development)

# The C++ core: tcconv.hpp beside tcconv.h, and the headers it includes.
install(FILES ${PROJECT_SOURCE_DIR}/include/tcconv.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tcconv
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development
  FILES_MATCHING PATTERN "*.hpp")

install(EXPORT tcconv-targets
  NAMESPACE tcconv::
  DESTINATION ${TCCONV_CMAKE_INSTALL_DIR}
  COMPONENT development)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/tcconv-config.cmake.in
  ${PROJECT_BINARY_DIR}/tcconv-config.cmake
  INSTALL_DESTINATION ${TCCONV_CMAKE_INSTALL_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/tcconv-config-version.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/tcconv-config.cmake
    ${PROJECT_BINARY_DIR}/tcconv-config-version.cmake
  DESTINATION ${TCCONV_CMAKE_INSTALL_DIR}
  COMPONENT development)

# The .pc file finds its prefix from its own folder, so a tree installed
# with --prefix or unpacked elsewhere works without editing it.
function(_tcconv_relative out from to)
  foreach(_var from to)
    if(NOT IS_ABSOLUTE "${${_var}}")
      set(${_var} "${CMAKE_INSTALL_PREFIX}/${${_var}}")
    endif()
  endforeach()
  file(RELATIVE_PATH _rel "${from}" "${to}")
  if(_rel STREQUAL "")
    set(_rel ".")
  endif()
  set(${out} "${_rel}" PARENT_SCOPE)
endfunction()
_tcconv_relative(TCCONV_PC_PREFIX_FROM_PCDIR
  ${TCCONV_PKGCONFIG_INSTALL_DIR} ${CMAKE_INSTALL_PREFIX})
foreach(_dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${_dir}}")
    set(TCCONV_PC_${_dir} "${CMAKE_INSTALL_${_dir}}")
  else()
    set(TCCONV_PC_${_dir} "\${prefix}/${CMAKE_INSTALL_${_dir}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tcconv.pc.in
  ${PROJECT_BINARY_DIR}/tcconv.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tcconv.pc
  DESTINATION ${TCCONV_PKGCONFIG_INSTALL_DIR}
  COMPONENT development)

# The Python package: its files and the extension module, which links the
# installed library. The extension finds it by a path relative to its own
# folder, so that a tree installed under any prefix, staged or unpacked
# elsewhere, works without the loader's search path.
if(TARGET tcconv_python)
  _tcconv_relative(_tcconv_python_to_lib
    ${_tcconv_python_dir}/tcconv ${CMAKE_INSTALL_LIBDIR})
  set_target_properties(tcconv_python PROPERTIES
    INSTALL_RPATH "$ORIGIN/${_tcconv_python_to_lib}")
  install(TARGETS tcconv_python
    LIBRARY DESTINATION ${_tcconv_python_dir}/tcconv
    COMPONENT python)
  list(TRANSFORM TCCONV_PYTHON_FILES
    PREPEND ${PROJECT_SOURCE_DIR}/bindings/python/tcconv/
    OUTPUT_VARIABLE _tcconv_python_files)
  install(FILES ${_tcconv_python_files}
    DESTINATION ${_tcconv_python_dir}/tcconv
    COMPONENT python)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/python_wheel.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)
