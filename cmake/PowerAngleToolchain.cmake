# The compilers and processors power-angle builds with, and the refusal of
# all others while configuring.
#
# The arithmetic is the x87's 80-bit extended format, reached through GNU C
# inline assembly, and its barrier is tested with GCC and Clang only. Another
# compiler or processor might build the sources and still give other bits
# without a word, so configuring stops there and says why.
#
#   power_angle_require_toolchain("${CMAKE_CXX_COMPILER_ID}" "${CMAKE_SYSTEM_PROCESSOR}")
function(power_angle_require_toolchain compiler_id processor)
  if(NOT compiler_id MATCHES "^(GNU|Clang)$")
    message(FATAL_ERROR "power-angle builds with GCC or Clang only (found "
                        "${compiler_id}): its arithmetic needs GNU C inline assembly.")
  endif()
  if(NOT processor MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    message(FATAL_ERROR "power-angle needs an x86 processor with the x87 floating-point unit "
                        "(found ${processor}).")
  endif()
endfunction()
