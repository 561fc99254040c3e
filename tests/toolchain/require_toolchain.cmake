# Runs the configure-time toolchain check on a compiler id and a processor
# given on the command line, as the top-level CMakeLists.txt runs it on the
# real ones; prints "accepted" when it lets them through.
#
#   cmake -DCOMPILER_ID=MSVC -DPROCESSOR=x86_64 -P require_toolchain.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PowerAngleToolchain.cmake)
power_angle_require_toolchain("${COMPILER_ID}" "${PROCESSOR}")
message(STATUS "accepted")
