# The cloud save server: the API's behaviour and refusals against SQLite, the same against a
# PostgreSQL 15 that with_postgres.sh starts for the run, and the faults (a killed server, a
# restarted database, a cut connection) against the real `voltmere server` program.
file(GLOB server_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(server_tests ${server_test_srcs})
target_link_libraries(server_tests PRIVATE voltmere_server GTest::gtest GTest::gtest_main)
target_compile_definitions(server_tests PRIVATE VOLTMERE_BINARY="$<TARGET_FILE:voltmere>")
add_dependencies(server_tests voltmere)
voltmere_warnings(server_tests)
gtest_discover_tests(server_tests TEST_FILTER -*Postgres* DISCOVERY_TIMEOUT 60 PROPERTIES LABELS server)
add_test(NAME server_postgres
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/with_postgres.sh $<TARGET_FILE:server_tests> --gtest_filter=*Postgres*)
set_tests_properties(server_postgres PROPERTIES LABELS server SKIP_RETURN_CODE 77 TIMEOUT 900)
