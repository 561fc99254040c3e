// Writing whole texts to a file descriptor, and the command line's two
// streams: results on standard output, errors on standard error, each error
// one line that begins with "power-angle: ", as Unix programs write them.
//
// A write to a pipe whose reader has gone raises SIGPIPE. The program
// leaves that signal as it found it, so that by default the process ends
// quietly as any other filter does (`power-angle --batch big.csv | head`
// ends with the shell's status 141, no message); where the parent ignores
// the signal, the write fails with EPIPE and the command says once that it
// cannot write to standard output.
#pragma once

#include <span>
#include <string_view>

namespace cli {

// Writes every byte of `parts` to `fd` in order, in as few calls as it can
// (writev), again after an interrupted call. Returns 0, or the errno of the
// write that failed.
int WriteAll(int fd, std::span<const std::string_view> parts);

// Writes `text` (UTF-8) to standard output: kExitDone, or kExitFailure
// after "power-angle: cannot write to standard output" on stderr.
int PrintResult(std::string_view text);

// Writes "power-angle: " and `message` (UTF-8), and a line break, to
// standard error.
void PrintError(std::string_view message);

// The name errors begin with.
inline constexpr std::string_view kProgramName = "power-angle";

}  // namespace cli
