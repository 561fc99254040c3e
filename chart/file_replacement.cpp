#include "chart/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace chart {

namespace {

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

bool IsWritable(const QByteArray& native, const struct stat& st) {
  // access() lets root write anything; the mode bits say what the owner of
  // the file meant.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return ::access(native.constData(), W_OK) == 0;
}

// Truncates the target and writes it in place.
void WriteInPlace(const QString& full_path, const QByteArray& native, QByteArrayView bytes) {
  const int fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw CreateFileError(full_path, errno);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) throw calc::EWriteError();
}

}  // namespace

QString ResolveFilePath(const QString& file_name) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(file_name));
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
  QByteArray target = QFile::encodeName(full_path);

  struct stat st {};
  const bool exists = ::stat(target.constData(), &st) == 0;
  if (!exists && errno != ENOENT) throw CreateFileError(full_path, errno);
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw CreateFileError(full_path, EISDIR);
    if (!IsWritable(target, st)) throw CreateFileError(full_path, errno);
    // Devices and pipes are written, never replaced.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(full_path, target, bytes);
    // Through a symbolic link the linked file is replaced, not the link.
    char real[PATH_MAX];
    if (::realpath(target.constData(), real) != nullptr) target = real;
  }

  const QFileInfo target_info(QFile::decodeName(target));
  const QByteArray temp_prefix = QFile::encodeName(target_info.absolutePath() +
                                                   QStringLiteral("/.") + target_info.fileName()) +
                                 '.' + QByteArray::number(static_cast<qint64>(::getpid())) + '.';
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temp_prefix + QByteArray::number(attempt) + ".tmp";
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    ::unlink(temp.constData());
    throw calc::EWriteError();
  }
  if (::rename(temp.constData(), target.constData()) != 0) {
    const int error = errno;
    ::unlink(temp.constData());
    throw CreateFileError(full_path, error);
  }
}

}  // namespace chart
