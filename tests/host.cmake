# The desktop program starts, runs frames in a window without a display and quits cleanly.
# Every run of the program keeps its store in a data folder of the build, never the tester's own.
set(PETSALON_DESKTOP_DATA "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/desktop-data")
add_test(NAME e2e.desktop_runs_frames COMMAND $<TARGET_FILE:petsalon-desktop> --frames 30)
set_tests_properties(e2e.desktop_runs_frames PROPERTIES LABELS e2e
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0;${PETSALON_DESKTOP_DATA}")
add_test(NAME e2e.desktop_rejects_bad_options COMMAND $<TARGET_FILE:petsalon-desktop> --size nonsense)
set_tests_properties(e2e.desktop_rejects_bad_options PROPERTIES LABELS e2e WILL_FAIL TRUE)
# --help lists the options (the photo pick among them); a --pick naming no file is refused.
add_test(NAME e2e.desktop_help_lists_the_pick COMMAND $<TARGET_FILE:petsalon-desktop> --help)
set_tests_properties(e2e.desktop_help_lists_the_pick PROPERTIES LABELS e2e
  PASS_REGULAR_EXPRESSION "--pick FILE +the image file the album picker and the camera answer with")
add_test(NAME e2e.desktop_rejects_a_missing_pick COMMAND $<TARGET_FILE:petsalon-desktop> --pick /nonexistent/photo.png --frames 1)
set_tests_properties(e2e.desktop_rejects_a_missing_pick PROPERTIES LABELS e2e WILL_FAIL TRUE
  ENVIRONMENT "${PETSALON_DESKTOP_DATA}")
# --help names the keys a player uses for the phone's back and menu keys and a second finger.
add_test(NAME e2e.desktop_help_lists_the_keys COMMAND $<TARGET_FILE:petsalon-desktop> --help)
set_tests_properties(e2e.desktop_help_lists_the_keys PROPERTIES LABELS e2e
  PASS_REGULAR_EXPRESSION "Ctrl \\+ click +puts a second finger down.*Escape +the back key.*F1 +the menu key")
# Two runs from two current folders share one store in the user's data folder, private to them.
add_test(NAME e2e.desktop_data_folder
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/desktop_data_folder.sh $<TARGET_FILE:petsalon-desktop>
          ${CMAKE_CURRENT_BINARY_DIR}/desktop-data-folder)
set_tests_properties(e2e.desktop_data_folder PROPERTIES LABELS e2e TIMEOUT 120
  PASS_REGULAR_EXPRESSION "two runs share one private data folder")

# Under a virtual X display, screenshots of the desktop program show the home page and, after a
# click on the play button, the pet house, each like its reference image.
add_test(NAME e2e.desktop_xvfb_screenshot
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/host/xvfb_screenshot.sh $<TARGET_FILE:petsalon-desktop>
          ${CMAKE_CURRENT_BINARY_DIR}/desktop-screenshots ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop)
set_tests_properties(e2e.desktop_xvfb_screenshot PROPERTIES LABELS e2e TIMEOUT 180
  PASS_REGULAR_EXPRESSION "screenshots match their references")

# The desktop stand-in for the host's Java half.
file(GLOB HOST_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/*.cpp)
add_executable(test-host ${HOST_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/host/DesktopTransport.cpp
  ${CMAKE_SOURCE_DIR}/host/DesktopFolders.cpp)
target_include_directories(test-host PRIVATE ${CMAKE_SOURCE_DIR}/host)
target_compile_definitions(test-host PRIVATE PETSALON_BINARY_DIR="${CMAKE_BINARY_DIR}")
if(TARGET assetpack)
  add_dependencies(test-host assetpack)
endif()
petsalon_link_layers(test-host)
target_link_libraries(test-host PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(test-host DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)

# The showcase of the spare components opens in the desktop program and runs.
add_test(NAME e2e.desktop_showcase_runs COMMAND $<TARGET_FILE:petsalon-desktop> --showcase --frames 60)
set_tests_properties(e2e.desktop_showcase_runs PROPERTIES LABELS e2e
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0;${PETSALON_DESKTOP_DATA}")
