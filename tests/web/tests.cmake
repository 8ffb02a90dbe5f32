# The browser version: the store text's unit tests (native), and the phone test that builds
# the web version and plays it in headless Chromium (run.sh; needs Emscripten, Node and
# Chromium: scripts/install-deps.sh test).
add_executable(web_tests ${CMAKE_CURRENT_LIST_DIR}/StoreText_test.cpp ${PROJECT_SOURCE_DIR}/platform/web/StoreText.cpp)
target_link_libraries(web_tests PRIVATE voltmere_engine GTest::gtest GTest::gtest_main)
voltmere_warnings(web_tests)
gtest_discover_tests(web_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS web)

add_test(NAME web_phone COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh)
set_tests_properties(web_phone PROPERTIES LABELS web TIMEOUT 1500)
