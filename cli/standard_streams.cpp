/*
 * Writes texts to a descriptor through one loop that keeps calling writev until no byte is left or
 * a call fails. PrintResult reports a failed write through PrintError, whose own write result is
 * ignored, so a failure there goes no further.
 */
#include "cli/standard_streams.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "common/exit_codes.h"

namespace cli {

int WriteAll(int fd, std::span<const std::string_view> parts) {
  std::vector<iovec> left;
  left.reserve(parts.size());
  for (const std::string_view part : parts) {
    // With empty parts left out, each entry has at least one byte to write. The const_cast is
    // needed because iovec holds a plain pointer; writev only reads from it.
    if (!part.empty()) left.push_back({const_cast<char*>(part.data()), part.size()});
  }
  std::size_t first = 0;
  while (first < left.size()) {
    // writev refuses more than IOV_MAX entries in a call, so a longer list goes out in several
    // rounds.
    const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
    const ssize_t n = ::writev(fd, left.data() + first, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    auto written = static_cast<std::size_t>(n);
    while (first < left.size() && written >= left[first].iov_len) written -= left[first++].iov_len;
    // The call stopped inside an entry. With entries of 11 and 2 bytes and n = 12, the first is
    // passed and the second moves on by 1 byte, leaving 1.
    if (written > 0) {
      left[first].iov_base = static_cast<char*>(left[first].iov_base) + written;
      left[first].iov_len -= written;
    }
  }
  return 0;
}

int PrintResult(std::string_view text) {
  const std::string_view parts[] = {text};
  if (WriteAll(STDOUT_FILENO, parts) == 0) return common::kExitDone;
  PrintError("cannot write to standard output");
  return common::kExitFailure;
}

void PrintError(std::string_view message) {
  const std::string_view parts[] = {kProgramName, ": ", message, "\n"};
  WriteAll(STDERR_FILENO, parts);
}

}  // namespace cli
