# The sanitizer build (POWER_ANGLE_SANITIZE).
#
# The sanitizer build compiles every layer, the tests and the program with
# AddressSanitizer (LeakSanitizer included) and UndefinedBehaviorSanitizer.
# No report is ever passed over: UBSan stops at its first finding like ASan
# does (-fno-sanitize-recover=all), so a finding fails the test that made it.
#
# power_angle_sanitizer_defaults(TARGET) links the sanitizers' runtime
# options and the LeakSanitizer suppressions (tests/sanitizers/) into an
# executable, so that they hold however it is started: by CTest, by test
# discovery at build time or by hand.
if(POWER_ANGLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)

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
