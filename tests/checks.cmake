# Checks of the build itself (scripts/checks/): the layer order holds, and the game library
# exports its entry points only and holds no test harness.
add_test(NAME checks.layers COMMAND ${CMAKE_SOURCE_DIR}/scripts/checks/layers ${CMAKE_CURRENT_BINARY_DIR}/layer-probe)
add_test(NAME checks.exports
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/checks/exports $<TARGET_FILE:petsalon> ${CMAKE_SOURCE_DIR}/game/petsalon.exports)
set_tests_properties(checks.layers checks.exports PROPERTIES LABELS unit)
