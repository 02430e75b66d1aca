# Script mode: copies the Python package from SOURCE to STAGE, without
# bytecode or build leftovers, and puts LIBRARY inside it as
# libtcconv.so.1.
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${SOURCE}/pyproject.toml ${SOURCE}/setup.py DESTINATION ${STAGE})
file(COPY ${SOURCE}/tcconv DESTINATION ${STAGE}
     PATTERN __pycache__ EXCLUDE PATTERN "*.pyc" EXCLUDE
     PATTERN "libtcconv.so*" EXCLUDE PATTERN _install_paths.py EXCLUDE)
file(COPY_FILE ${LIBRARY} ${STAGE}/tcconv/libtcconv.so.1)
