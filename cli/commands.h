// What the command line runs (command_line.h reads it): --help, --version,
// --power, --plot, --analyze and --batch, each to its end, with its results
// on stdout and its errors on stderr (standard_streams.h).
//
// --power, --analyze and --batch make no application object at all, and
// --plot only a GUI one on Qt's offscreen platform; none of them needs a
// display, and none lets Qt write to stderr or make folders (without
// XDG_RUNTIME_DIR, --plot lends Qt one of its own: LentRuntimeFolder).
#pragma once

#include <optional>

namespace cli {

// Reads the command line of main() and runs what it asks for; returns the
// exit code (common/exit_codes.h), or none when it asks for the window,
// which main() then starts.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace cli
