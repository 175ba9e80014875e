# Checks of the build itself (scripts/checks/): the layer order holds; the game library exports
# its entry points only (the list docs/android.md gives) and holds no test-only code; only the
# platform's own places include a platform header (and the check finds a probe's leaks); no
# grooming scene includes another scene's header; no layer above services reaches the saved
# settings store itself; the long runs' planner reads CTest's costs.
set(_checks ${CMAKE_SOURCE_DIR}/scripts/checks)
add_test(NAME checks.layers COMMAND ${_checks}/layers ${CMAKE_CURRENT_BINARY_DIR}/layer-probe)
add_test(NAME checks.exports
  COMMAND ${_checks}/exports $<TARGET_FILE:petsalon> ${CMAKE_SOURCE_DIR}/game/petsalon.exports
    ${CMAKE_SOURCE_DIR}/docs/android.md)
add_test(NAME checks.platform_headers COMMAND ${_checks}/platform-headers ${CMAKE_SOURCE_DIR})
add_test(NAME checks.platform_headers_probe COMMAND ${_checks}/platform-headers --probe)
add_test(NAME checks.scene_reach COMMAND ${_checks}/scene-reach ${CMAKE_SOURCE_DIR})
add_test(NAME checks.scene_reach_probe COMMAND ${_checks}/scene-reach --probe)
add_test(NAME checks.store_reach COMMAND ${_checks}/store-reach ${CMAKE_SOURCE_DIR})
add_test(NAME checks.store_reach_probe COMMAND ${_checks}/store-reach --probe)
add_test(NAME checks.whole_parts_costs COMMAND ${_checks}/whole-parts-costs)
set_tests_properties(checks.layers checks.exports checks.platform_headers checks.platform_headers_probe
  checks.scene_reach checks.scene_reach_probe checks.store_reach checks.store_reach_probe checks.whole_parts_costs
  PROPERTIES LABELS unit)
