# Window tests: unit tests of the SDL front end's pieces, a demo program, and the smoke test
# that plays the game in a virtual X display. Only with the window built.
if(TARGET voltmere_sdl)
  file(GLOB window_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
  add_executable(window_tests ${window_test_srcs})
  target_link_libraries(window_tests PRIVATE voltmere_sdl voltmere_app GTest::gtest GTest::gtest_main)
  target_include_directories(window_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  voltmere_warnings(window_tests)
  gtest_discover_tests(window_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS window)

  add_executable(voltmere_window_demo ${CMAKE_CURRENT_LIST_DIR}/DemoMain.cpp)
  target_link_libraries(voltmere_window_demo PRIVATE voltmere_sdl voltmere_app)
  target_compile_definitions(voltmere_window_demo PRIVATE VOLTMERE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  voltmere_warnings(voltmere_window_demo)

  add_test(NAME window_smoke COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke.sh $<TARGET_FILE:voltmere> $<TARGET_FILE:voltmere_window_demo>)
  set_tests_properties(window_smoke PROPERTIES LABELS window TIMEOUT 240)

endif()
