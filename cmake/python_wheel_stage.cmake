# Script mode: copies the Python package from SOURCE to STAGE, without
# bytecode or build leftovers, with the extension's sources, the C++
# core's headers from INCLUDE, and LIBRARY inside the package as
# libtcconv.so.1.
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${SOURCE}/pyproject.toml ${SOURCE}/setup.py ${SOURCE}/src ${INCLUDE}
     DESTINATION ${STAGE})
file(COPY ${SOURCE}/tcconv DESTINATION ${STAGE}
     PATTERN __pycache__ EXCLUDE PATTERN "*.pyc" EXCLUDE
     PATTERN "libtcconv.so*" EXCLUDE PATTERN "_core*.so" EXCLUDE)
file(COPY_FILE ${LIBRARY} ${STAGE}/tcconv/libtcconv.so.1)
