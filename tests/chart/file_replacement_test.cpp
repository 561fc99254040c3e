#include "chart/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "support/file_size_limit.h"

namespace chart {
namespace {

class FileReplacementTest : public testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
  }
  // Nothing but the expected files: no temporary file stays behind.
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  static std::string Message(const calc::Exception& e) { return e.what(); }

  QTemporaryDir dir_;
};

TEST_F(FileReplacementTest, CreatesANewFile) {
  ReplaceFileContents(PathOf("1.bmp"), QByteArray("new"));
  EXPECT_EQ(ReadFile(PathOf("1.bmp")), "new");
  EXPECT_EQ(Entries(), QStringList{"1.bmp"});
}

TEST_F(FileReplacementTest, ReplacesALargerOldFileCompletelyAndKeepsItsMode) {
  WriteFile(PathOf("1.bmp"), QByteArray(10000, 'o'));
  ASSERT_EQ(::chmod(QFile::encodeName(PathOf("1.bmp")).constData(), 0640), 0);
  ReplaceFileContents(PathOf("1.bmp"), QByteArray("short"));
  EXPECT_EQ(ReadFile(PathOf("1.bmp")), "short");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(PathOf("1.bmp")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), QStringList{"1.bmp"});
}

TEST_F(FileReplacementTest, RelativeNamesResolveAgainstTheWorkingDirectory) {
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  ASSERT_TRUE(QDir().mkdir("sub"));
  EXPECT_EQ(ResolveFilePath("1.bmp"), dir_.path() + "/1.bmp");
  EXPECT_EQ(ResolveFilePath("sub/../sub/./2.bmp"), dir_.path() + "/sub/2.bmp");
  ReplaceFileContents("sub/../1.bmp", QByteArray("here"));
  QDir::setCurrent(saved);
  EXPECT_EQ(ReadFile(PathOf("1.bmp")), "here");
}

// Root ignores permissions; the mode bits still count here, so the rename
// cannot bypass a read-only file.
TEST_F(FileReplacementTest, ReadOnlyFileFailsWithItsFullPathAndStaysAsItWas) {
  WriteFile(PathOf("1.bmp"), "old picture");
  ASSERT_EQ(::chmod(QFile::encodeName(PathOf("1.bmp")).constData(), 0444), 0);
  try {
    ReplaceFileContents(PathOf("1.bmp"), QByteArray("new"));
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(Message(e),
              "Cannot create file \"" + PathOf("1.bmp").toStdString() + "\". Permission denied");
  }
  EXPECT_EQ(ReadFile(PathOf("1.bmp")), "old picture");
  EXPECT_EQ(Entries(), QStringList{"1.bmp"});
}

TEST_F(FileReplacementTest, MissingDirectoryFails) {
  try {
    ReplaceFileContents(PathOf("missing/1.bmp"), QByteArray("new"));
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(Message(e), "Cannot create file \"" + PathOf("missing/1.bmp").toStdString() +
                              "\". No such file or directory");
  }
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(FileReplacementTest, TargetThatIsADirectoryFails) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("1.bmp"));
  try {
    ReplaceFileContents(PathOf("1.bmp"), QByteArray("new"));
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(Message(e),
              "Cannot create file \"" + PathOf("1.bmp").toStdString() + "\". Is a directory");
  }
  EXPECT_TRUE(QFileInfo(PathOf("1.bmp")).isDir());
}

// A name that ends in "/", or none at all, names a directory too.
TEST_F(FileReplacementTest, PathNamingADirectoryFails) {
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  for (const QString& name : {PathOf("sub") + '/', QString()}) {
    try {
      ReplaceFileContents(name, QByteArray("new"));
      ADD_FAILURE() << "no failure for \"" << name.toStdString() << '"';
    } catch (const calc::EFCreateError& e) {
      EXPECT_EQ(Message(e), "Cannot create file \"" + ResolveFilePath(name).toStdString() +
                                "\". Is a directory");
    }
  }
  QDir::setCurrent(saved);
  EXPECT_EQ(Entries(), QStringList{"sub"});
  EXPECT_TRUE(QDir(PathOf("sub")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A disk that fills up during the write: the first write stops short at the
// limit, the next one fails. The old file stays whole and the temporary file
// goes.
TEST_F(FileReplacementTest, FullDiskKeepsTheOldFileWholeAndRemovesTheTemporaryFile) {
  WriteFile(PathOf("1.bmp"), "old picture");
  try {
    test_support::ScopedFileSizeLimit full_disk(2000);
    ReplaceFileContents(PathOf("1.bmp"), QByteArray(5000, 'n'));
    FAIL() << "no failure";
  } catch (const calc::EWriteError& e) {
    EXPECT_EQ(Message(e), "Stream write error");
  }
  EXPECT_EQ(ReadFile(PathOf("1.bmp")), "old picture");
  EXPECT_EQ(Entries(), QStringList{"1.bmp"});
}

TEST_F(FileReplacementTest, ThroughASymbolicLinkTheLinkedFileIsReplaced) {
  WriteFile(PathOf("picture.bmp"), "old");
  ASSERT_TRUE(QFile::link(PathOf("picture.bmp"), PathOf("1.bmp")));
  ReplaceFileContents(PathOf("1.bmp"), QByteArray("new"));
  EXPECT_TRUE(QFileInfo(PathOf("1.bmp")).isSymLink());
  EXPECT_EQ(ReadFile(PathOf("picture.bmp")), "new");
}

// Relative link targets lead on from the link's own directory, through a
// chain of links; the last file is replaced, with its temporary file beside it.
TEST_F(FileReplacementTest, ThroughAChainOfRelativeLinksTheLastFileIsReplaced) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("links"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("pictures"));
  WriteFile(PathOf("pictures/picture.bmp"), "old");
  ASSERT_EQ(::symlink("../pictures/picture.bmp", QFile::encodeName(PathOf("links/2.bmp"))), 0);
  ASSERT_EQ(::symlink("links/2.bmp", QFile::encodeName(PathOf("1.bmp"))), 0);
  ReplaceFileContents(PathOf("1.bmp"), QByteArray("new"));
  EXPECT_EQ(ReadFile(PathOf("pictures/picture.bmp")), "new");
  EXPECT_TRUE(QFileInfo(PathOf("1.bmp")).isSymLink());
  EXPECT_TRUE(QFileInfo(PathOf("links/2.bmp")).isSymLink());
  EXPECT_EQ(
      QDir(PathOf("pictures")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList{"picture.bmp"});
}

// The entries of a directory, hidden ones included.
QStringList EntriesOf(const QString& path) {
  return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                              QDir::NoDotAndDotDot);
}

struct VanishedCase {
  const char* name;
  const char* file_name;
  const char* shown_path;  // relative to the removed directory
};

// The working directory is removed before the export. The file can be
// created nowhere: not in the root, which a path made from the missing
// directory would lead to, and not in the removed directory's parent. The
// message names the place where the directory was.
class VanishedWorkingDirectoryTest : public FileReplacementTest,
                                     public testing::WithParamInterface<VanishedCase> {
 protected:
  void SetUp() override {
    saved_cwd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(saved_cwd_, 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("gone"));
    gone_ = QFileInfo(PathOf("gone")).canonicalFilePath();
    ASSERT_FALSE(gone_.isEmpty());
    ASSERT_EQ(::chdir(QFile::encodeName(gone_).constData()), 0);
    ASSERT_EQ(::rmdir(QFile::encodeName(gone_).constData()), 0);
  }
  void TearDown() override {
    if (saved_cwd_ >= 0) {
      EXPECT_EQ(::fchdir(saved_cwd_), 0);
      ::close(saved_cwd_);
    }
  }

  int saved_cwd_ = -1;
  QString gone_;
};

TEST_P(VanishedWorkingDirectoryTest, FailsWithTheFormerPathAndWritesNothing) {
  const QStringList root_before = EntriesOf("/");
  try {
    ReplaceFileContents(QString::fromUtf8(GetParam().file_name), QByteArray("new"));
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(Message(e), "Cannot create file \"" + gone_.toStdString() + "/" +
                              GetParam().shown_path + "\". No such file or directory");
  }
  EXPECT_EQ(EntriesOf("/"), root_before);
  EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, VanishedWorkingDirectoryTest,
                         testing::Values(VanishedCase{"BareName", "1.bmp", "1.bmp"},
                                         VanishedCase{"Dot", "./1.bmp", "1.bmp"},
                                         VanishedCase{"Subdirectory", "sub/1.bmp", "sub/1.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemErrorTextTest, DropsTrailingFullStopsAndBlanks) {
  EXPECT_EQ(SystemErrorText(ENOENT), u"No such file or directory");
  EXPECT_EQ(SystemErrorText(EACCES), u"Permission denied");
}

// A new directory "locked" in `dir`, which is opened so that the user
// nobody (RunUnprivileged) can reach it; the tests lock it themselves.
QString DirectoryForNobody(const QTemporaryDir& dir) {
  EXPECT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
  EXPECT_TRUE(QDir(dir.path()).mkdir("locked"));
  return dir.filePath("locked");
}

// Runs `body` as the user nobody when this process is root (root may create
// files anywhere), else directly; returns its exit code.
int RunUnprivileged(const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// The directory forbids new files, "1.bmp" itself is writable: it is written
// in place, and a full disk then keeps what was written, as any in-place
// write does. A read-only file in such a directory still fails.
TEST_F(FileReplacementTest, LockedDirectoryWithWritableFileIsWrittenInPlace) {
  const QString locked = DirectoryForNobody(dir_);
  WriteFile(locked + "/1.bmp", QByteArray(100, 'o'));
  WriteFile(locked + "/2.bmp", "read only");
  WriteFile(locked + "/3.bmp", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(locked + "/1.bmp").constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(locked + "/3.bmp").constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(locked + "/2.bmp").constData(), 0444), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);

  const int code = RunUnprivileged([&] {
    try {
      ReplaceFileContents(locked + "/1.bmp", QByteArray("in place"));
    } catch (const calc::Exception&) {
      return 1;
    }
    try {
      test_support::ScopedFileSizeLimit full_disk(50);
      ReplaceFileContents(locked + "/3.bmp", QByteArray(5000, 'n'));
      return 4;
    } catch (const calc::EWriteError&) {
    }
    try {
      ReplaceFileContents(locked + "/2.bmp", QByteArray("new"));
      return 2;
    } catch (const calc::EFCreateError& e) {
      return std::string(e.what()).ends_with("2.bmp\". Permission denied") ? 0 : 3;
    }
  });
  ::chmod(QFile::encodeName(locked).constData(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(locked + "/1.bmp"), "in place");
  EXPECT_EQ(ReadFile(locked + "/2.bmp"), "read only");
  EXPECT_EQ(ReadFile(locked + "/3.bmp"), QByteArray(50, 'n'));
  EXPECT_EQ(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"1.bmp", "2.bmp", "3.bmp"}));
}

// A bare name in a working directory that forbids new files: the temporary
// file cannot be created, and the failure names the file by its full path.
TEST_F(FileReplacementTest, UncreatableTemporaryFileFailsWithTheFullPath) {
  const QString locked = DirectoryForNobody(dir_);
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);

  std::string message;
  const int code = RunUnprivileged([&] {
    const QString saved = QDir::currentPath();
    if (!QDir::setCurrent(locked)) return 1;
    int result = 2;
    try {
      ReplaceFileContents("1.bmp", QByteArray("new"));
    } catch (const calc::EFCreateError& e) {
      // A forked child cannot hand the text back; it answers whether it matches.
      message = e.what();
      result =
          message == "Cannot create file \"" + locked.toStdString() + "/1.bmp\". Permission denied"
              ? 0
              : 3;
    }
    QDir::setCurrent(saved);
    return result;
  });
  ::chmod(QFile::encodeName(locked).constData(), 0755);
  EXPECT_EQ(code, 0) << message;
  EXPECT_TRUE(
      QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
}  // namespace chart
