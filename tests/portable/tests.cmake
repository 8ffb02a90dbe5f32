# engine/ and game/ must compile with clang 14 and libc++ 14 as well.
add_test(NAME portable_core COMMAND ${CMAKE_CURRENT_LIST_DIR}/check.sh)
set_tests_properties(portable_core PROPERTIES LABELS portable TIMEOUT 900)
