#include "chart/file_replacement.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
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
// Names tried for a named temporary file before giving up with EEXIST.
constexpr int kNameAttempts = 100;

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

// An open file, closed with the object unless Close() closed it before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }
  // Closes the file; false with errno set when the close reports an error.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// What a name leads to after its links: a file with its status, or nothing
// (a name to create); `links` counts the symbolic links followed.
struct LinkEnd {
  bool found = false;
  struct stat status {};
  int links = 0;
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

  // Whether the kernel would follow the link `name`, of status `link`, with
  // fs.protected_symlinks on (Debian's default): in a directory that is
  // sticky and writable by all, as /tmp, only a link of this user or of the
  // directory's owner. Otherwise false with errno EACCES, the kernel's own.
  // The rule holds here whatever the setting, since the kernel never sees
  // these links followed.
  bool MayFollow(const struct stat& link) const {
    if (link.st_uid == ::geteuid()) return true;
    struct stat folder {};
    if (::fstatat(directory.Fd(), "", &folder, AT_EMPTY_PATH) != 0) return false;
    constexpr mode_t kSharedSticky = S_ISVTX | S_IWOTH;
    if ((folder.st_mode & kSharedSticky) != kSharedSticky || folder.st_uid == link.st_uid) {
      return true;
    }
    errno = EACCES;
    return false;
  }

  // Follows symbolic links until `name` is no link, dangling ones too (the
  // file they name is to be created). Returns false with errno set when a
  // link may not be followed (MayFollow), cannot be read, leads into a
  // directory that cannot be opened, or there are too many.
  bool FollowLinks(LinkEnd& end) {
    for (;;) {
      if (::fstatat(directory.Fd(), name.constData(), &end.status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return false;
        end.found = false;
        return true;
      }
      end.found = true;
      if (!S_ISLNK(end.status.st_mode)) return true;
      if (end.links == kMaxLinksFollowed) {
        errno = ELOOP;
        return false;
      }
      if (!MayFollow(end.status)) return false;
      char target[PATH_MAX];
      const ssize_t length = ::readlinkat(directory.Fd(), name.constData(), target, sizeof target);
      if (length < 0) return false;
      if (static_cast<std::size_t>(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return false;
      }
      ++end.links;
      if (!MoveTo(QByteArray(target, static_cast<qsizetype>(length)))) return false;
    }
  }
};

// While it lives, a write into a pipe whose reader has gone fails with EPIPE
// instead of ending the program with SIGPIPE: the signal is blocked in this
// thread, and one the write raised is taken back before it is unblocked.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    already_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;
  ~SigpipeHeld() {
    sigset_t pending;
    if (!already_pending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      const timespec no_wait{};
      sigtimedwait(&pipe_, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }

 private:
  sigset_t pipe_{};
  sigset_t saved_{};
  bool already_pending_ = false;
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

bool IsWritable(int directory, const char* name, const struct stat& st) {
  // access() lets root write anything; the mode bits say what the owner of
  // the file meant.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return ::faccessat(directory, name, W_OK, 0) == 0;
}

// Takes the disk space for `length` bytes of the regular file `fd`, now
// `old_length` long, without changing a byte of it; false with errno set
// (ENOSPC, EDQUOT, EFBIG) when the space is not there, and the file as it
// was. A filesystem that cannot reserve space is written without.
bool Reserve(int fd, off_t old_length, off_t length) {
  if (length == 0) return true;
  int result = 0;
  do {
    result = ::fallocate(fd, 0, 0, length);
  } while (result != 0 && errno == EINTR);
  if (result == 0 || errno == EOPNOTSUPP || errno == ENOSYS) return true;
  // Space taken before the failure may have lengthened the file.
  const int error = errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size != old_length) {
    const bool restored = ::ftruncate(fd, old_length) == 0;
    static_cast<void>(restored);
  }
  errno = error;
  return false;
}

// Writes the target itself, `name` in `directory` (opened with `open_flags`
// besides these), as it stands. The open never waits: a FIFO without a
// reader fails at once (ENXIO). A pipe or device then gets the bytes, waiting
// for its reader as any writer does; it cannot be flushed. A regular file is
// overwritten from its start once the new length is reserved, then cut to
// that length and flushed.
void WriteInPlace(const QString& full_path, int directory, const char* name, int open_flags,
                  QByteArrayView bytes) {
  Descriptor file(
      ::openat(directory, name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | open_flags));
  if (file.Fd() < 0) throw CreateFileError(full_path, errno);
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0) throw CreateFileError(full_path, errno);
  bool written = false;
  if (S_ISREG(st.st_mode)) {
    if (!Reserve(file.Fd(), st.st_size, bytes.size())) throw CreateFileError(full_path, errno);
    written = WriteAll(file.Fd(), bytes) && ::ftruncate(file.Fd(), bytes.size()) == 0 &&
              ::fsync(file.Fd()) == 0;
  } else {
    const int flags = ::fcntl(file.Fd(), F_GETFL);
    const SigpipeHeld sigpipe_held;
    written = flags >= 0 && ::fcntl(file.Fd(), F_SETFL, flags & ~O_NONBLOCK) == 0 &&
              WriteAll(file.Fd(), bytes);
  }
  const bool closed = file.Close();
  if (!written || !closed) throw calc::EWriteError();
}

// A name of fixed length that no file is likely to have:
// ".power-angle-" and 12 random hexadecimal digits, ".tmp".
QByteArray RandomName() {
  char random[6];
  ::arc4random_buf(random, sizeof random);
  return ".power-angle-" + QByteArray(random, sizeof random).toHex() + ".tmp";
}

// Gives the unnamed file `fd` the name `name` in `directory`; false with
// errno set. Through /proc, which any user may; AT_EMPTY_PATH is the way
// without /proc, which older kernels grant only to a process with
// CAP_DAC_READ_SEARCH.
bool LinkUnnamed(int fd, int directory, const char* name) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  if (::linkat(AT_FDCWD, self.constData(), directory, name, AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != ENOENT) return false;
  return ::linkat(fd, "", directory, name, AT_EMPTY_PATH) == 0;
}

// Flushes the directory itself, so that a rename in it survives a power
// cut; false with errno set. A directory this user may write but not read
// cannot be opened for that and is left to the system.
bool SyncDirectory(int directory) {
  Descriptor handle(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.Fd() < 0) return true;
  // EINVAL: a filesystem whose directories need no flush.
  return ::fsync(handle.Fd()) == 0 || errno == EINVAL;
}

// A new file in `directory` under a random name (RandomName), set into
// `name`; -1 with errno set when none can be made.
int CreateUnderRandomName(int directory, QByteArray& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = RandomName();
    const int fd =
        ::openat(directory, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

// Gives the unnamed file `fd` a random name in `directory`, set into
// `name`; false with errno set when it cannot have one.
bool LinkUnderRandomName(int fd, int directory, QByteArray& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = RandomName();
    if (LinkUnnamed(fd, directory, name.constData())) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

// Replaces the regular file `file` (creates it when `old` is null) by a new
// file of `bytes`, written and flushed beside it, then given its name.
void Replace(const QString& full_path, const Location& file, const struct stat* old,
             QByteArrayView bytes) {
  const int directory = file.directory.Fd();
  const char* target = file.name.constData();
  // The new file has no name until it is whole (O_TMPFILE), so a kill on
  // the way leaves nothing. Where it cannot be had, on a filesystem without
  // such files (EOPNOTSUPP, or EISDIR from an older kernel), it gets a short
  // random name at once, which a kill then leaves behind. Any other refusal
  // is the named file's to tell, as the kernel words it for a file: in a
  // removed directory O_TMPFILE says EPERM, a new name ENOENT.
  QByteArray temp_name;
  int fd = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) fd = CreateUnderRandomName(directory, temp_name);
  if (fd < 0) {
    const int error = errno;
    if (old != nullptr && (error == EACCES || error == EPERM)) {
      return WriteInPlace(full_path, directory, target, O_NOFOLLOW, bytes);
    }
    throw CreateFileError(full_path, error);
  }
  Descriptor temp(fd);
  const bool unnamed = temp_name.isEmpty();
  auto remove_temp = [&] {
    if (!temp_name.isEmpty()) ::unlinkat(directory, temp_name.constData(), 0);
  };

  if (old != nullptr) {
    // The replacement keeps the old file's permissions and, where allowed,
    // its owner; neither is needed for the contents, so a refusal is no failure.
    const bool mode_kept = ::fchmod(temp.Fd(), old->st_mode & 07777) == 0;
    const bool owner_kept = ::fchown(temp.Fd(), old->st_uid, old->st_gid) == 0;
    static_cast<void>(mode_kept);
    static_cast<void>(owner_kept);
  }
  if (!WriteAll(temp.Fd(), bytes) || ::fsync(temp.Fd()) != 0) {
    remove_temp();
    throw calc::EWriteError();
  }

  // The whole unnamed file of a new target takes the target's name itself;
  // one that replaces a file (or meets a file made meanwhile) takes a random
  // name, to be renamed over the target as a named temporary file is.
  bool linked_as_target = false;
  if (unnamed) {
    if (old == nullptr) {
      linked_as_target = LinkUnnamed(temp.Fd(), directory, target);
      if (!linked_as_target && errno != EEXIST) throw CreateFileError(full_path, errno);
    }
    if (!linked_as_target && !LinkUnderRandomName(temp.Fd(), directory, temp_name)) {
      throw CreateFileError(full_path, errno);
    }
  }
  if (!temp.Close()) {
    if (linked_as_target) ::unlinkat(directory, target, 0);
    remove_temp();
    throw calc::EWriteError();
  }
  if (!linked_as_target && ::renameat(directory, temp_name.constData(), directory, target) != 0) {
    const int error = errno;
    remove_temp();
    throw CreateFileError(full_path, error);
  }
  if (!SyncDirectory(directory)) throw calc::EWriteError();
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
  const QByteArray path = QFile::encodeName(file_name);
  Location file;
  if (!file.MoveTo(path)) throw CreateFileError(full_path, errno);
  LinkEnd end;
  const bool followed = file.FollowLinks(end);
  const int follow_error = errno;
  if (end.links > 0 && (followed ? !end.found : follow_error == ENOENT)) {
    // A link whose text is no path, as /proc/self/fd's "pipe:[…]" for a
    // pipe, leads only the kernel to its file; that file is written as it
    // stands, reached through the name given.
    struct stat st {};
    if (::fstatat(AT_FDCWD, path.constData(), &st, 0) == 0) {
      if (S_ISDIR(st.st_mode)) throw CreateFileError(full_path, EISDIR);
      if (!IsWritable(AT_FDCWD, path.constData(), st)) throw CreateFileError(full_path, errno);
      return WriteInPlace(full_path, AT_FDCWD, path.constData(), 0, bytes);
    }
  }
  if (!followed) throw CreateFileError(full_path, follow_error);

  const int directory = file.directory.Fd();
  const char* name = file.name.constData();
  if (end.found) {
    if (S_ISDIR(end.status.st_mode)) throw CreateFileError(full_path, EISDIR);
    if (!IsWritable(directory, name, end.status)) throw CreateFileError(full_path, errno);
    // Devices and pipes are written, never replaced.
    if (!S_ISREG(end.status.st_mode)) {
      return WriteInPlace(full_path, directory, name, O_NOFOLLOW, bytes);
    }
  }
  Replace(full_path, file, end.found ? &end.status : nullptr, bytes);
}

}  // namespace chart
