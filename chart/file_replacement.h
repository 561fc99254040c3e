// Writing the exported file so that a failure never destroys the previous
// one: the bytes go to a temporary file in the same directory, which is
// flushed to disk and then renamed over the target. On any failure the old
// file stays whole and the temporary file is removed.
//
// The protections of the target still hold: an existing file without write
// permission (checked from its mode bits too, which even root is held to
// here, since the rename would bypass them), a target that is a directory
// and a missing directory fail with EFCreateError. Where the directory
// forbids new files but the target itself is writable, the target is
// truncated and written in place instead (then a write failure leaves what
// was written, as any in-place write does).
//
// Every step works in the directory that holds the file, opened once (the
// working directory itself for a bare name), never through a path made
// from it: in a working directory that has been removed the file cannot be
// created, and it is never created anywhere else instead.
//
// Why not QSaveFile, which also writes a temporary file and renames it:
// - the failure message names the system's reason, the errno text ("No
//   space left on device", "Permission denied"); QSaveFile reports its
//   failures through errorString() in Qt's own words, without the errno;
// - the new file gets the mode bits of the one it replaces (fchmod on the
//   open temporary file), and a target whose mode bits forbid writing is
//   refused even for root; QSaveFile offers no say in either;
// - QSaveFile reaches the file through its path, made absolute from the
//   working directory, which no longer resolves once that directory has
//   been removed; here the directory is opened once and every step goes
//   through it (openat, renameat, unlinkat), so nothing is written
//   anywhere else.
// So the program replaces the file itself; keep it so.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <string>

#include "calc/failures.h"

namespace chart {

// The full path that messages name for `file_name`: resolved against the
// working directory, with "." and ".." removed: "1.bmp" in /home/u ->
// "/home/u/1.bmp". After the working directory has been removed, its former
// path ("1.bmp" in the removed /home/u/old -> "/home/u/old/1.bmp"); when
// even that is unknown, `file_name` as given. Only for messages: the file
// itself is never reached through this path.
QString ResolveFilePath(const QString& file_name);

// The system's message for an error number, with trailing blanks, line
// breaks and full stops removed: ENOENT -> "No such file or directory".
std::u16string SystemErrorText(int error_number);

// EFCreateError "Cannot create file "<full_path>". <SystemErrorText>".
calc::EFCreateError CreateFileError(const QString& full_path, int error_number);

// Replaces the contents of `file_name` with `bytes` as described above.
// Raises EFCreateError when the file cannot be created (message with
// ResolveFilePath; in a removed working directory the reason is "No such
// file or directory") and EWriteError ("Stream write error") when writing
// or flushing fails.
void ReplaceFileContents(const QString& file_name, QByteArrayView bytes);

}  // namespace chart
