# The sanitizer build (POWER_ANGLE_SANITIZE) and the fuzzers
# (POWER_ANGLE_FUZZERS).
#
# The sanitizer build compiles every layer, the tests and the program with
# AddressSanitizer (LeakSanitizer included) and UndefinedBehaviorSanitizer.
# No report is ever passed over: UBSan stops at its first finding like ASan
# does (-fno-sanitize-recover=all), so a finding fails the test that made it.
#
# The fuzzers need Clang's libFuzzer and the sanitizers: all code is then
# built with libFuzzer's coverage instrumentation too, so that the targets in
# fuzz/ are guided by the branches of the libraries they call, and the same
# build runs the unit tests.
#
# power_angle_sanitizer_defaults(TARGET) links the sanitizers' runtime
# options and the LeakSanitizer suppressions (tests/sanitizers/) into an
# executable, so that they hold however it is started: by CTest, by test
# discovery at build time, by scripts/fuzz or by hand.
if(POWER_ANGLE_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "POWER_ANGLE_FUZZERS needs Clang, whose libFuzzer the targets use "
                        "(found ${CMAKE_CXX_COMPILER_ID}).")
  endif()
  if(NOT POWER_ANGLE_SANITIZE)
    message(FATAL_ERROR "POWER_ANGLE_FUZZERS needs POWER_ANGLE_SANITIZE: without the sanitizers "
                        "a fuzzer finds little more than crashes.")
  endif()
endif()

if(POWER_ANGLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(POWER_ANGLE_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()

  add_library(sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/tests/sanitizers/sanitizer_defaults.cpp)
  target_compile_definitions(
    sanitizer_defaults
    PRIVATE POWER_ANGLE_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp")
endif()

function(power_angle_sanitizer_defaults target)
  if(POWER_ANGLE_SANITIZE)
    target_link_libraries(${target} PRIVATE sanitizer_defaults)
  endif()
endfunction()
