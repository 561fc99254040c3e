# The compilers and processors power-angle builds with, and the refusal of
# all others while configuring.
#
# The arithmetic is the x87's 80-bit extended format, reached through GNU C
# inline assembly, and its barrier is tested with GCC and Clang only. The
# processor is x86-64: the chart's curve filter uses SSE2 intrinsics
# (chart/core/value_range.h), and 32-bit x86 is neither built nor tested.
# Another compiler or processor might build the sources and still give
# other bits without a word, so configuring stops there and says why.
#
#   power_angle_require_toolchain("${CMAKE_CXX_COMPILER_ID}" "${CMAKE_SYSTEM_PROCESSOR}")
function(power_angle_require_toolchain compiler_id processor)
  if(NOT compiler_id MATCHES "^(GNU|Clang)$")
    message(FATAL_ERROR "power-angle builds with GCC or Clang only (found "
                        "${compiler_id}): its arithmetic needs GNU C inline assembly.")
  endif()
  if(NOT processor MATCHES "^(x86_64|AMD64|amd64)$")
    message(FATAL_ERROR "power-angle builds for x86-64 only (found ${processor}): its arithmetic "
                        "needs the x87 floating-point unit and its chart SSE2, and no other "
                        "processor, 32-bit x86 included, is built or tested.")
  endif()
endfunction()
