// Writing the exported file so that a failure never destroys the previous
// one.
//
// What it guarantees. A regular file is replaced whole or not at all: the
// bytes go to a new file in the same directory, unnamed until it is complete
// (O_TMPFILE), which is flushed to disk (fsync) and then takes the target's
// name: linked in as a new file, or linked under a random name and renamed
// over the old one. Then the directory is flushed too, so that the name
// survives a power cut. On any failure the old file stays whole; a kill
// during the write leaves the old file (or none) and nothing else, and only
// one between the link and the rename leaves the whole new file under its
// temporary name. The replacement keeps the old file's mode bits (and its
// owner where the user may give it); a new file gets 0666 less the umask.
// Any legal name works, up to 255 bytes: the temporary name (below) is
// short and does not grow with it.
//
// What it refuses, with EFCreateError: an existing file whose mode bits
// forbid writing (even for root, whom access() would let through, since the
// rename would bypass them), a target that is a directory, a missing
// directory, and a symbolic link in a directory that is sticky and writable
// by all (as /tmp) unless the link belongs to the user or to the directory's
// owner: the kernel's rule (fs.protected_symlinks), kept here because the
// links are followed here, not by the kernel.
//
// What it falls back to, and the limits:
// - a filesystem without unnamed files: the new file is created under a
//   short random name (".power-angle-" and 12 hexadecimal digits), removed
//   on a failure; a kill during the write leaves it behind;
// - a directory that forbids new files, while the target itself is
//   writable: the target is written in place. The new length is reserved on
//   the disk first (fallocate), so a full disk refuses before a byte
//   changes and the old file stays whole; a crash (or a disk failure) during
//   the write itself leaves the file part old, part new;
// - pipes and devices (a FIFO, /dev/null, /dev/stdout) are written, never
//   replaced, and never flushed. Every open is non-blocking: a FIFO without
//   a reader fails at once ("No such device or address"), so the window
//   never waits on a file; once a reader is there, the bytes wait for it as
//   any writer's do, and a reader that leaves makes it a write failure
//   instead of ending the program (SIGPIPE);
// - a symbolic link is followed to the file it names, dangling ones too (the
//   file is created there and the link stays), as cp does.
//
// Every step works in the directory that holds the file, opened once (the
// working directory itself for a bare name), never through a path made
// from it: in a working directory that has been removed the file cannot be
// created, and it is never created anywhere else instead.
//
// Why not QSaveFile (as in the Qt 6.4 of Debian 12), which also writes an
// unnamed file where it can ("<name>.XXXXXX" elsewhere), flushes it, links
// or renames it over the target, follows links, dangling ones too, and
// keeps the old file's permissions:
// - the failure messages: the program's name the file by its full path and
//   give the system's reason, the errno text ("Cannot create file "…".
//   Permission denied"); QSaveFile hands back no errno, and words some
//   failures itself ("Existing file ro.png is not writable"), others not at
//   all ("Unknown error");
// - a removed working directory: QSaveFile reports the kernel's answer to
//   an unnamed file there, "Operation not permitted"; here the reason is
//   "No such file or directory", with the directory's former path;
// - whom it lets write: it asks access(), so root replaces a file whose
//   mode bits forbid writing, and the copy then allows it (0444 becomes
//   0644); it follows links by their text, another user's in a sticky
//   directory too, where the kernel would not;
// - pipes and devices: it renames over them, so a FIFO, or a device behind
//   a link, becomes a regular file (through a link to /dev/null a user gets
//   "Permission denied": no file can be made in /dev);
// - long names: replacing a file of 249-255 bytes takes a temporary name
//   7 bytes longer, which fails ("Unknown error");
// - the directory is never flushed after the rename.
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
// file or directory"; in place, a full disk's "No space left on device",
// before anything is written) and EWriteError ("Stream write error") when
// writing or flushing fails. After the rename, only a failing flush of the
// directory can still raise (EWriteError): the new file is then in place.
void ReplaceFileContents(const QString& file_name, QByteArrayView bytes);

}  // namespace chart
