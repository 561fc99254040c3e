// The wrappers that `--wrap` links in place of the C library's functions
// (system_call_seam.h); each ends in the real one, __real_NAME.
#include "system_call_seam.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace test_support {

// One instance for the whole process, built on first use. Nothing here resets it apart from the
// counters running down, so a setting lasts until it is changed back.
SystemCallSeam& Seam() {
  static SystemCallSeam seam;
  return seam;
}

namespace {

// A null trace means no recording; the vector belongs to whoever set the pointer.
void Record(std::string call) {
  if (Seam().trace != nullptr) Seam().trace->push_back(std::move(call));
}

// "/tmp/x/1.bmp" gives "1.bmp"; a path without a slash is returned whole.
std::string LastPart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? path : slash + 1;
}

bool IsRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace
}  // namespace test_support

extern "C" {

int __real_openat(int directory, const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_linkat(int from_directory, const char* from, int to_directory, const char* to,
                  int flags);
int __real_renameat(int from_directory, const char* from, int to_directory, const char* to);
int __real_fallocate(int fd, int mode, off_t offset, off_t length);
void __real_arc4random_buf(void* buffer, size_t size);

int __wrap_openat(int directory, const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument may be read only when the caller passed one. O_TMPFILE contains the
  // O_DIRECTORY bit, so the whole mask is compared; a plain directory open would otherwise match.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  // Tested before create_error, so an unnamed file gets EOPNOTSUPP even when both are set.
  if (test_support::Seam().no_unnamed_files && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (test_support::Seam().create_error != 0 &&
      ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)) {
    errno = test_support::Seam().create_error;
    return -1;
  }
  return __real_openat(directory, path, flags, mode);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  test_support::Record("write");
  // With a value of 2, two writes fail with EINTR and the third goes through.
  if (test_support::Seam().interrupted_writes > 0) {
    --test_support::Seam().interrupted_writes;
    errno = EINTR;
    return -1;
  }
  // Half the data reaches the file and SIGKILL, which cannot be caught, ends the process. A size
  // above 1 keeps that half from being empty, and pipes or terminals are written as usual.
  if (test_support::Seam().kill_during_write && size > 1 && test_support::IsRegularFile(fd)) {
    __real_write(fd, data, size / 2);
    ::raise(SIGKILL);
  }
  return __real_write(fd, data, size);
}

int __wrap_fsync(int fd) {
  struct stat st {};
  const bool directory = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  test_support::Record(directory ? "fsync directory" : "fsync file");
  // Only directories get the error; file syncs still go through.
  if (directory && test_support::Seam().directory_fsync_error != 0) {
    errno = test_support::Seam().directory_fsync_error;
    return -1;
  }
  return __real_fsync(fd);
}

int __wrap_linkat(int from_directory, const char* from, int to_directory, const char* to,
                  int flags) {
  // Recorded before the outcome is known, so failed attempts appear in the trace too.
  test_support::Record("link " + test_support::LastPart(to));
  if (test_support::Seam().no_proc && std::strncmp(from, "/proc/", 6) == 0) {
    errno = ENOENT;
    return -1;
  }
  return __real_linkat(from_directory, from, to_directory, to, flags);
}

int __wrap_fallocate(int fd, int mode, off_t offset, off_t length) {
  if (test_support::Seam().fallocate_runs_out) {
    // Allocates all but the last byte before failing, as a disk that fills up part way; a length
    // of 1 would leave 0, which fallocate rejects.
    if (length > 1) __real_fallocate(fd, mode, offset, length - 1);
    errno = ENOSPC;
    return -1;
  }
  return __real_fallocate(fd, mode, offset, length);
}

void __wrap_arc4random_buf(void* buffer, size_t size) {
  // Zero bytes make successive names built from them equal, until the counter runs out and real
  // random bytes return.
  if (test_support::Seam().repeated_random_names > 0) {
    --test_support::Seam().repeated_random_names;
    std::memset(buffer, 0, size);
    return;
  }
  __real_arc4random_buf(buffer, size);
}

int __wrap_renameat(int from_directory, const char* from, int to_directory, const char* to) {
  test_support::Record("rename " + test_support::LastPart(to));
  return __real_renameat(from_directory, from, to_directory, to);
}

}  // extern "C"
