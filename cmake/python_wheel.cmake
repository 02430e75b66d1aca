# python-wheel: a wheel of the Python package with its extension module
# and the built library, so that `pip install` of it works with no tcconv
# installed:
#   cmake --build BUILD --target python-wheel
#   -> BUILD/python-wheel/dist/tcconv-VERSION-cpXY-cpXY-PLATFORM.whl
# The package is staged under BUILD/python-wheel/src with libtcconv.so.1
# inside it, the extension's sources and the core's headers, and built
# there with pip, without build isolation, from the setuptools and wheel
# modules of the interpreter (Debian's python3-setuptools, python3-wheel,
# python3-pip and python3-dev for the headers). TCCONV_WHEEL_PYTHON picks
# another interpreter.
find_package(Python3 COMPONENTS Interpreter)

function(_tcconv_python_can_build_wheels python out)
  execute_process(COMMAND ${python} -c "import setuptools, wheel, pip"
                  RESULT_VARIABLE _status OUTPUT_QUIET ERROR_QUIET)
  if(_status EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

if(NOT TCCONV_WHEEL_PYTHON)
  # The interpreter CMake found may lack the build modules (a private
  # installation, say) where the system's has them.
  foreach(_python ${Python3_EXECUTABLE} /usr/bin/python3)
    if(EXISTS "${_python}")
      _tcconv_python_can_build_wheels(${_python} _ok)
      if(_ok)
        set(_found ${_python})
        break()
      endif()
    endif()
  endforeach()
  set(TCCONV_WHEEL_PYTHON "${_found}" CACHE FILEPATH
      "Interpreter with pip, setuptools and wheel that builds the Python wheel")
endif()

set(_wheel_dir ${PROJECT_BINARY_DIR}/python-wheel)
set(_package ${PROJECT_SOURCE_DIR}/bindings/python)
if(TCCONV_WHEEL_PYTHON)
  add_custom_target(python-wheel
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_wheel_dir}/src ${_wheel_dir}/dist
    COMMAND ${CMAKE_COMMAND} -D SOURCE=${_package} -D STAGE=${_wheel_dir}/src
            -D INCLUDE=${PROJECT_SOURCE_DIR}/include
            -D LIBRARY=$<TARGET_FILE:tcconv> -P ${CMAKE_CURRENT_LIST_DIR}/python_wheel_stage.cmake
    COMMAND ${TCCONV_WHEEL_PYTHON} -m pip wheel --quiet --no-build-isolation --no-deps
            --no-index --wheel-dir ${_wheel_dir}/dist ${_wheel_dir}/src
    DEPENDS tcconv
    COMMENT "Building the Python wheel into ${_wheel_dir}/dist"
    VERBATIM)
else()
  add_custom_target(python-wheel
    COMMAND ${CMAKE_COMMAND} -E echo
            "python-wheel: no Python 3 with pip, setuptools and wheel found; install python3-pip python3-setuptools python3-wheel or set TCCONV_WHEEL_PYTHON"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
