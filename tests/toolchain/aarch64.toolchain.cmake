# A target that is not x86-64, for the test that configuring the real tree for
# it stops. Nothing is built for it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
