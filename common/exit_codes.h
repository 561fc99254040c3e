// The program's exit statuses, the same for the window and the command line,
// so that a script tells a failure from a mistake in how it called us.
#pragma once

namespace common {

// Done (and the window closed).
inline constexpr int kExitDone = 0;
// A failure: a command that failed (its failure box's text on stderr), a
// batch with a failed case, or the window's start-up (no display, no
// platform plugin, a failure before the event loop).
inline constexpr int kExitFailure = 1;
// The command line itself is wrong: a message and the usage on stderr.
inline constexpr int kExitUsage = 2;

}  // namespace common
