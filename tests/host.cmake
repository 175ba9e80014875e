# The desktop program starts, runs frames in a window without a display and quits cleanly.
add_test(NAME e2e.desktop_runs_frames COMMAND $<TARGET_FILE:petsalon-desktop> --frames 30)
set_tests_properties(e2e.desktop_runs_frames PROPERTIES LABELS e2e
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0")
add_test(NAME e2e.desktop_rejects_bad_options COMMAND $<TARGET_FILE:petsalon-desktop> --size nonsense)
set_tests_properties(e2e.desktop_rejects_bad_options PROPERTIES LABELS e2e WILL_FAIL TRUE)
# --help lists the options (the photo pick among them); a --pick naming no file is refused.
add_test(NAME e2e.desktop_help_lists_the_pick COMMAND $<TARGET_FILE:petsalon-desktop> --help)
set_tests_properties(e2e.desktop_help_lists_the_pick PROPERTIES LABELS e2e
  PASS_REGULAR_EXPRESSION "--pick FILE +the image file the album picker and the camera answer with")
add_test(NAME e2e.desktop_rejects_a_missing_pick COMMAND $<TARGET_FILE:petsalon-desktop> --pick /nonexistent/photo.png --frames 1)
set_tests_properties(e2e.desktop_rejects_a_missing_pick PROPERTIES LABELS e2e WILL_FAIL TRUE)

# Under a virtual X display, screenshots of the desktop program show the home page and, after a
# click on the play button, the pet house, each like its reference image.
add_test(NAME e2e.desktop_xvfb_screenshot
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/xvfb_screenshot.sh $<TARGET_FILE:petsalon-desktop>
          ${CMAKE_CURRENT_BINARY_DIR}/desktop-screenshots ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop)
set_tests_properties(e2e.desktop_xvfb_screenshot PROPERTIES LABELS e2e TIMEOUT 180
  PASS_REGULAR_EXPRESSION "screenshots match their references")

# The desktop stand-in for the host's Java half.
add_executable(test-host ${CMAKE_CURRENT_SOURCE_DIR}/host/test_desktop_transport.cpp ${CMAKE_SOURCE_DIR}/host/DesktopTransport.cpp)
target_include_directories(test-host PRIVATE ${CMAKE_SOURCE_DIR}/host)
petsalon_link_layers(test-host)
target_link_libraries(test-host PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(test-host DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)

# The showcase of the spare components opens in the desktop program and runs.
add_test(NAME e2e.desktop_showcase_runs COMMAND $<TARGET_FILE:petsalon-desktop> --showcase --frames 60)
set_tests_properties(e2e.desktop_showcase_runs PROPERTIES LABELS e2e
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0")
