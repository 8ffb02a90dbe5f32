# Checks of the layout-record codec outside GoogleTest: against .NET's BinaryFormatter (mono)
# and a bounded fuzzing run of the reader (clang, libFuzzer).
add_test(NAME persistence.nrbf_mono_check
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/nrbf-check/run.sh $<TARGET_FILE:voltmere>
                 ${CMAKE_CURRENT_BINARY_DIR}/nrbf-check)
set_tests_properties(persistence.nrbf_mono_check PROPERTIES LABELS persistence TIMEOUT 300)

add_test(NAME persistence.nrbf_reader_fuzz
         COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/fuzz 45)
set_tests_properties(persistence.nrbf_reader_fuzz PROPERTIES LABELS "persistence;fuzz" TIMEOUT 300)
