// The sanitizers' runtime options for every executable of the sanitizer
// build, compiled into it (cmake/PowerAngleSanitizers.cmake) so that a test
// behaves the same under CTest, at test discovery and when started by hand.
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the environment still
// override single options.

// The runtimes look these functions up by name.
#define POWER_ANGLE_SANITIZER_OPTIONS extern "C" __attribute__((visibility("default"), used))

// Leaks are checked at exit; use after return and the order of static
// initialisation are checked too, since both are faults ASan finds only
// when asked.
POWER_ANGLE_SANITIZER_OPTIONS const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:"
         "check_initialization_order=1:strict_init_order=1";
}

// Leaks inside the libraries of the platform only; lsan.supp says which and
// why.
POWER_ANGLE_SANITIZER_OPTIONS const char* __lsan_default_options() {
  return "suppressions=" POWER_ANGLE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

POWER_ANGLE_SANITIZER_OPTIONS const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
