// The file writer's system calls as its tests see them. The test binary of
// file_replacement is linked with `--wrap` for openat, write, fsync, linkat,
// renameat, fallocate and arc4random_buf (tests/chart/CMakeLists.txt), so
// the writer's calls come here first and then go on to the C library
// unchanged, unless a test asks for otherwise below. A link-time seam keeps
// the writer as it is, with no interface that only tests would use, and
// reaches what no outside observer can: whether a file was flushed before
// its rename, a filesystem without unnamed files, a kill in the middle of a
// write.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct SystemCallSeam {
  // openat with O_TMPFILE fails with EOPNOTSUPP, as on a filesystem
  // without unnamed files.
  bool no_unnamed_files = false;
  // The first write of more than one byte into a regular file writes half
  // of them, then the process is killed (SIGKILL).
  bool kill_during_write = false;
  // When set, each call is recorded: "write", "fsync file", "fsync
  // directory", "link NAME", "rename NAME" (NAME: the new name's last part).
  std::vector<std::string>* trace = nullptr;
  // The next this many random temporary names are all the same,
  // ".power-angle-000000000000.tmp": arc4random_buf gives zeros.
  int repeated_random_names = 0;
  // A link through /proc/self/fd fails with ENOENT, as where /proc is not
  // mounted.
  bool no_proc = false;
  // fallocate takes all but the last byte of the space asked for, which
  // lengthens the file, and then fails with ENOSPC, as a filesystem may
  // whose disk fills on the way.
  bool fallocate_runs_out = false;
  // fsync of a directory fails with this error number; 0: it does not.
  int directory_fsync_error = 0;
  // Every openat that would make a new file (O_TMPFILE or O_CREAT) fails
  // with this error number; 0: none does.
  int create_error = 0;
  // The next this many writes are interrupted by a signal before they
  // write a byte (EINTR).
  int interrupted_writes = 0;
};

// The seam's settings, in effect from now on for this process.
SystemCallSeam& Seam();

// Sets `seam` for its lifetime, then the calls pass through unchanged again.
class ScopedSeam {
 public:
  explicit ScopedSeam(const SystemCallSeam& seam) { Seam() = seam; }
  ~ScopedSeam() { Seam() = SystemCallSeam(); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;
};

}  // namespace test_support
