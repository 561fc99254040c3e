#include "chart/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace chart {

namespace {

// Symbolic links followed before giving up with ELOOP, as the kernel does.
constexpr int kMaxLinksFollowed = 40;

// The directory that holds the file, held open so that every step works in
// that very directory even if it is removed or renamed meanwhile. AT_FDCWD
// is the working directory itself, which needs no descriptor.
class DirectoryHandle {
 public:
  DirectoryHandle() = default;
  explicit DirectoryHandle(int fd) : fd_(fd) {}
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(DirectoryHandle&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~DirectoryHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }

 private:
  int fd_ = AT_FDCWD;
};

// A file named by its directory and its name in that directory.
struct Location {
  DirectoryHandle directory;
  QByteArray name;

  // Moves to `path`, taken relative to the current directory: a bare name
  // stays in it, a path with "/" opens the directory part from it. Returns
  // false with errno set when that directory cannot be opened.
  bool MoveTo(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
      name = path;
    } else {
      const QByteArray directory_part = slash == 0 ? QByteArray("/") : path.left(slash);
      const int fd =
          ::openat(directory.Fd(), directory_part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return false;
      directory = DirectoryHandle(fd);
      name = path.mid(slash + 1);
    }
    // "" and "dir/" name a directory itself.
    if (name.isEmpty()) name = ".";
    return true;
  }

  // Follows symbolic links until `name` is no link. Returns false with
  // errno set when a link cannot be read or its directory opened.
  bool FollowLinks() {
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
      struct stat st {};
      if (::fstatat(directory.Fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
      if (!S_ISLNK(st.st_mode)) return true;
      char target[PATH_MAX];
      const ssize_t length = ::readlinkat(directory.Fd(), name.constData(), target, sizeof target);
      if (length < 0) return false;
      if (static_cast<std::size_t>(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return false;
      }
      if (!MoveTo(QByteArray(target, static_cast<qsizetype>(length)))) return false;
    }
    errno = ELOOP;
    return false;
  }
};

// Writes everything or returns false with errno set.
bool WriteAll(int fd, QByteArrayView bytes) {
  const char* data = bytes.data();
  auto remaining = static_cast<std::size_t>(bytes.size());
  while (remaining > 0) {
    const ssize_t n = ::write(fd, data, remaining);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    remaining -= static_cast<std::size_t>(n);
  }
  return true;
}

bool IsWritable(const Location& file, const struct stat& st) {
  // access() lets root write anything; the mode bits say what the owner of
  // the file meant.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return ::faccessat(file.directory.Fd(), file.name.constData(), W_OK, 0) == 0;
}

// Truncates the target and writes it in place.
void WriteInPlace(const QString& full_path, const Location& file, QByteArrayView bytes) {
  const int fd =
      ::openat(file.directory.Fd(), file.name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw CreateFileError(full_path, errno);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) throw calc::EWriteError();
}

// The working directory's path; empty when not even the kernel knows it.
QString WorkingDirectoryPath() {
  if (char* path = ::getcwd(nullptr, 0)) {
    const QString decoded = QFile::decodeName(path);
    std::free(path);
    return decoded;
  }
  // getcwd fails once the directory has been removed; the kernel still
  // names the place where it was, marked " (deleted)".
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/cwd", buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) return {};
  QByteArray path(buffer, static_cast<qsizetype>(length));
  constexpr QByteArrayView kDeletedMark(" (deleted)");
  if (path.endsWith(kDeletedMark)) path.chop(kDeletedMark.size());
  if (!path.startsWith('/')) return {};
  return QFile::decodeName(path);
}

}  // namespace

QString ResolveFilePath(const QString& file_name) {
  if (QDir::isAbsolutePath(file_name)) return QDir::cleanPath(file_name);
  const QString working_directory = WorkingDirectoryPath();
  if (working_directory.isEmpty()) return file_name;
  return QDir::cleanPath(working_directory + u'/' + file_name);
}

std::u16string SystemErrorText(int error_number) {
  char buffer[256];
  // The GNU strerror_r returns the text, in buffer or static storage.
  const char* text = ::strerror_r(error_number, buffer, sizeof buffer);
  QString message = QString::fromLocal8Bit(text);
  while (!message.isEmpty()) {
    const QChar last = message.back();
    if (last != u' ' && last != u'\t' && last != u'\r' && last != u'\n' && last != u'.') break;
    message.chop(1);
  }
  return message.toStdU16String();
}

calc::EFCreateError CreateFileError(const QString& full_path, int error_number) {
  return calc::EFCreateError(u"Cannot create file \"" + full_path.toStdU16String() + u"\". " +
                             SystemErrorText(error_number));
}

void ReplaceFileContents(const QString& file_name, QByteArrayView bytes) {
  const QString full_path = ResolveFilePath(file_name);
  Location target;
  if (!target.MoveTo(QFile::encodeName(file_name))) throw CreateFileError(full_path, errno);

  struct stat st {};
  const bool exists = ::fstatat(target.directory.Fd(), target.name.constData(), &st, 0) == 0;
  if (!exists && errno != ENOENT) throw CreateFileError(full_path, errno);
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw CreateFileError(full_path, EISDIR);
    if (!IsWritable(target, st)) throw CreateFileError(full_path, errno);
    // Devices and pipes are written, never replaced.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(full_path, target, bytes);
    // Through a symbolic link the linked file is replaced, not the link.
    if (!target.FollowLinks()) throw CreateFileError(full_path, errno);
  }

  const int directory = target.directory.Fd();
  const QByteArray temp_prefix =
      '.' + target.name + '.' + QByteArray::number(static_cast<qint64>(::getpid())) + '.';
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temp_prefix + QByteArray::number(attempt) + ".tmp";
    fd = ::openat(directory, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) {
      return WriteInPlace(full_path, target, bytes);
    }
    throw CreateFileError(full_path, error);
  }

  if (exists) {
    // The replacement keeps the old file's permissions and, where allowed,
    // its owner; neither is needed for the contents, so a refusal is no failure.
    const bool mode_kept = ::fchmod(fd, st.st_mode & 07777) == 0;
    const bool owner_kept = ::fchown(fd, st.st_uid, st.st_gid) == 0;
    static_cast<void>(mode_kept);
    static_cast<void>(owner_kept);
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlinkat(directory, temp.constData(), 0);
    throw calc::EWriteError();
  }
  if (::renameat(directory, temp.constData(), directory, target.name.constData()) != 0) {
    const int error = errno;
    ::unlinkat(directory, temp.constData(), 0);
    throw CreateFileError(full_path, error);
  }
}

}  // namespace chart
