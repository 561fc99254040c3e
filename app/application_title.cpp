#include "app/application_title.h"

#include <unistd.h>

#include <QFile>
#include <climits>

namespace app {

namespace {

// Cuts `path` to at most kMaxTitlePathBytes bytes without splitting a UTF-8
// sequence (the counterpart of never splitting a double-byte character).
QByteArray LimitPath(const QByteArray& path) {
  if (path.size() <= kMaxTitlePathBytes) return path;
  qsizetype end = kMaxTitlePathBytes;
  // Back up over continuation bytes to the start of the character that the
  // limit would cut.
  while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
  return path.left(end);
}

}  // namespace

QString ApplicationTitleFromPath(const QByteArray& executable_path) {
  QByteArray name = LimitPath(executable_path);
  // "/" and "." are ASCII and never occur inside a multi-byte UTF-8
  // character, so cutting bytes here is safe.
  const qsizetype slash = name.lastIndexOf('/');
  if (slash >= 0) name = name.mid(slash + 1);
  const qsizetype dot = name.indexOf('.');
  if (dot >= 0) name.truncate(dot);

  const QString decoded = QFile::decodeName(name);
  if (decoded.isEmpty()) return decoded;
  const qsizetype first_length = decoded.at(0).isHighSurrogate() && decoded.size() > 1 ? 2 : 1;
  return decoded.left(first_length) + decoded.mid(first_length).toLower();
}

QByteArray ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0) return {};
  return QByteArray(buffer, static_cast<qsizetype>(length));
}

const QString& ApplicationTitle() {
  static const QString title = ApplicationTitleFromPath(ExecutablePath());
  return title;
}

}  // namespace app
