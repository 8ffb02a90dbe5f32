# The browser version's phone test: builds the web version and plays it in headless Chromium
# (run.sh; needs Emscripten, Node and Chromium: scripts/install-deps.sh test).
add_test(NAME web_phone COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run.sh $<TARGET_FILE:voltmere>)
set_tests_properties(web_phone PROPERTIES LABELS web TIMEOUT 1500)
