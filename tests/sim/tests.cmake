# Recorded sim sessions, replayed answer by answer.
file(GLOB replays CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/replays/*.jsonl)
foreach(script IN LISTS replays)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME sim_replay.${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay.sh $<TARGET_FILE:voltmere> ${script})
  set_tests_properties(sim_replay.${name} PROPERTIES LABELS sim TIMEOUT 300)
endforeach()

# A bounded fuzzing run of the line handling (clang, libFuzzer).
add_test(NAME sim.line_fuzz
         COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/fuzz 20 sim_line)
set_tests_properties(sim.line_fuzz PROPERTIES LABELS "sim;fuzz" TIMEOUT 300)

# A scripted player from a new game to the first prestige, through the sim as a player acts.
add_test(NAME sim.first_prestige_bot COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/first_prestige_bot.py $<TARGET_FILE:voltmere>)
set_tests_properties(sim.first_prestige_bot PROPERTIES LABELS sim TIMEOUT 900)

# Two sims as two devices sharing one game through a real `voltmere server` on loopback, on
# SQLite and on a PostgreSQL of the test's own (skipped where PostgreSQL is not installed).
add_test(NAME sim.cloud_end_to_end COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/cloud_end_to_end.py $<TARGET_FILE:voltmere>)
set_tests_properties(sim.cloud_end_to_end PROPERTIES LABELS sim TIMEOUT 300)
add_test(NAME sim.cloud_end_to_end_postgres
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/server/with_postgres.sh
                 python3 ${CMAKE_CURRENT_LIST_DIR}/cloud_end_to_end.py $<TARGET_FILE:voltmere> --postgres)
set_tests_properties(sim.cloud_end_to_end_postgres PROPERTIES LABELS sim SKIP_RETURN_CODE 77 TIMEOUT 600)
