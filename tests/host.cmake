# The desktop program starts, runs frames in a window without a display and quits cleanly.
add_test(NAME e2e.desktop_runs_frames COMMAND $<TARGET_FILE:petsalon-desktop> --frames 30)
set_tests_properties(e2e.desktop_runs_frames PROPERTIES LABELS e2e
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0")
add_test(NAME e2e.desktop_rejects_bad_options COMMAND $<TARGET_FILE:petsalon-desktop> --size nonsense)
set_tests_properties(e2e.desktop_rejects_bad_options PROPERTIES LABELS e2e WILL_FAIL TRUE)
