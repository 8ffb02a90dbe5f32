# Recorded sim sessions, replayed answer by answer.
file(GLOB replays CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/replays/*.jsonl)
foreach(script IN LISTS replays)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME sim_replay.${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay.sh $<TARGET_FILE:voltmere> ${script})
  set_tests_properties(sim_replay.${name} PROPERTIES LABELS sim TIMEOUT 300)
endforeach()
