// The application's title: the executable's file name without directory and
// extension, lower case after its first character. It captions every failure
// box and names the program to the desktop (application name, window class,
// desktop entry); the main window's own title is fixed and is not this.
//
//   "/opt/tools/POWER.EXE"       -> "Power"
//   "/mnt/d/a.b/Angle.Calc.exe"  -> "Angle"
//   "/home/u/myTool.exe"         -> "mytool"
//   "/srv/.hidden.exe"           -> ""
#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// The longest executable path the title is made from, in bytes; longer paths
// are cut to their first kMaxTitlePathBytes bytes (never inside a UTF-8
// character) before the file name is taken.
inline constexpr int kMaxTitlePathBytes = 255;

// The title for an executable path given in the file system's encoding
// (UTF-8). Only "/" separates directories; "\" is an ordinary file name
// character on Linux. The name is cut before its first "."; every character
// after the first is lower-cased, the first is kept as it is.
QString ApplicationTitleFromPath(const QByteArray& executable_path);

// The path of the running executable, from /proc/self/exe (empty if the
// system does not give it).
QByteArray ExecutablePath();

// The title of the running program, from /proc/self/exe; made on the first
// call and unchanged afterwards.
const QString& ApplicationTitle();

}  // namespace app
