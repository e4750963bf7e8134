# The reference database client against the ALC.FDB and the Firebird root that the build made.
# The loopback-server test needs Firebird's server and the script of its security database, from
# firebirdX.Y-server: a test package, which may come after this configure (tools/run-app
# configures before tools/run-tests installs it). So the test looks for them when it runs, in
# these places; older configures cached an answer under these names.
unset(FERLUND_FIREBIRD_SERVER CACHE)
unset(FERLUND_SECURITY_SQL CACHE)
list(JOIN FERLUND_FIREBIRD_PROGRAMS ":" ferlund_server_dirs)
string(APPEND ferlund_server_dirs ":/usr/sbin")

add_executable(ReferenceProbe ${CMAKE_CURRENT_LIST_DIR}/ReferenceProbe.cpp)
target_link_libraries(ReferenceProbe PRIVATE store)
set_target_properties(ReferenceProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FERLUND_TEST_DIR})

ferlund_add_test(store_database_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReferenceDatabaseTests.cpp
  LIBS store alcohol_table)
target_compile_definitions(store_database_tests PRIVATE
  FERLUND_TEST_ALC_FDB="${FERLUND_ALC_FDB}"
  FERLUND_TEST_FIREBIRD_ROOT="${FERLUND_FIREBIRD_ROOT}"
  FERLUND_TEST_ISQL="${FERLUND_ISQL}"
  FERLUND_TEST_FIREBIRD_SERVER_DIRS="${ferlund_server_dirs}"
  FERLUND_TEST_FIREBIRD_VERSION="${FERLUND_FIREBIRD_VERSION}"
  FERLUND_TEST_SECURITY_SQL="/usr/share/firebird/${FERLUND_FIREBIRD_VERSION}/security.sql"
  FERLUND_TEST_PROBE="$<TARGET_FILE:ReferenceProbe>")
add_dependencies(store_database_tests alc_database ReferenceProbe)
