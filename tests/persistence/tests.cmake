# Checks of the layout-record codec outside GoogleTest: against .NET's BinaryFormatter (mono)
# and bounded fuzzing runs of the readers (clang, libFuzzer).
add_test(NAME persistence.nrbf_mono_check
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/nrbf-check/run.sh $<TARGET_FILE:voltmere>
                 ${CMAKE_CURRENT_BINARY_DIR}/nrbf-check)
set_tests_properties(persistence.nrbf_mono_check PROPERTIES LABELS persistence TIMEOUT 300)

add_test(NAME persistence.nrbf_reader_fuzz
         COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/fuzz 45)
set_tests_properties(persistence.nrbf_reader_fuzz PROPERTIES LABELS "persistence;fuzz" TIMEOUT 300)

# The same for the store text reader that import, paste, backups and the browser's store use.
add_test(NAME persistence.store_text_fuzz
         COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/store-text-fuzz
                 30 store_text)
set_tests_properties(persistence.store_text_fuzz PROPERTIES LABELS "persistence;fuzz" TIMEOUT 300)

# SIGKILL at random moments of play; after each kill the store holds one whole save.
# KILL_TEST_KILLS=200 is the long run; KILL_TEST_SEED repeats one.
add_test(NAME persistence.kill_test
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/persistence/kill_test.py $<TARGET_FILE:voltmere>)
set_tests_properties(persistence.kill_test PROPERTIES LABELS "persistence;durability" TIMEOUT 120)

# SIGKILL at random moments of a prestige reset; the count rises exactly once per reset.
add_test(NAME persistence.prestige_kill_test
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/persistence/prestige_kill_test.py $<TARGET_FILE:voltmere>)
set_tests_properties(persistence.prestige_kill_test PROPERTIES LABELS "persistence;durability" TIMEOUT 120)

# A disk of its own (a small tmpfs, mounted as root) that fills while the game runs: the
# player is told, the last good save stays whole, and the game saves again once there is room.
add_test(NAME persistence.full_disk_test
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/persistence/full_disk_test.py $<TARGET_FILE:voltmere>)
set_tests_properties(persistence.full_disk_test PROPERTIES LABELS "persistence;durability" TIMEOUT 120
                     SKIP_RETURN_CODE 77)

# A killed run's journal lost or cut before the next start: the game the file holds comes
# back, and the player is told and pointed to the backups.
add_test(NAME persistence.journal_loss_test
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/persistence/journal_loss_test.py $<TARGET_FILE:voltmere>)
set_tests_properties(persistence.journal_loss_test PROPERTIES LABELS "persistence;durability" TIMEOUT 120)
