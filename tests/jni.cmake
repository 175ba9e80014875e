# The jni label: a real JVM (java -Xcheck:jni) loads the game library and finds its entry points
# (tests/jni/java/JniGameLibrary.java). The game library exports nothing but those, so the round
# trip of requests to Java and replies from Java (tests/jni/java/JniRoundTrip.java) runs in a probe
# library that links the same layers beside a driver of its own.
find_package(Java REQUIRED COMPONENTS Development Runtime)
find_package(JNI REQUIRED)

add_library(jniprobe SHARED ${CMAKE_CURRENT_SOURCE_DIR}/jni/native/JniProbe.cpp)
petsalon_link_layers(jniprobe)
target_include_directories(jniprobe SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})

set(_jni_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
file(GLOB_RECURSE _jni_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/java/*.java)
add_custom_command(OUTPUT ${_jni_classes}/JniRoundTrip.class
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_jni_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -d ${_jni_classes} ${_jni_java}
  DEPENDS ${_jni_java} VERBATIM)
add_custom_target(jni-classes ALL DEPENDS ${_jni_classes}/JniRoundTrip.class)

# Under the sanitizers the JVM starts without their runtimes, so they are preloaded; the JVM
# uses SIGSEGV itself, so the sanitizer leaves that signal alone.
set(_jni_env "")
if(PETSALON_SANITIZE)
  set(_preload)
  foreach(_rt asan ubsan tsan)
    if(PETSALON_SANITIZE MATCHES "address" AND _rt STREQUAL "asan" OR
       PETSALON_SANITIZE MATCHES "undefined" AND _rt STREQUAL "ubsan" OR
       PETSALON_SANITIZE MATCHES "thread" AND _rt STREQUAL "tsan")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${_rt}.so
        OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
      list(APPEND _preload ${_path})
    endif()
  endforeach()
  string(REPLACE ";" ":" _preload "${_preload}")
  set(_jni_env "LD_PRELOAD=${_preload}"
    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:verify_asan_link_order=0"
    "TSAN_OPTIONS=report_signal_unsafe=0")
endif()

if(NOT PETSALON_SANITIZE MATCHES "thread")
  add_test(NAME jni.round_trip
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${_jni_classes} JniRoundTrip $<TARGET_FILE:jniprobe>)
  add_test(NAME jni.game_library
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${_jni_classes} JniGameLibrary $<TARGET_FILE:petsalon>)
  foreach(_name round_trip game_library)
    set_tests_properties(jni.${_name} PROPERTIES LABELS jni ENVIRONMENT "${_jni_env}"
      PASS_REGULAR_EXPRESSION "Jni[A-Za-z]+ passed" FAIL_REGULAR_EXPRESSION "FAILED|WARNING in native method")
  endforeach()
endif()
