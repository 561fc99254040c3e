// The file writer of the exports and "1.bmp": replacing, refusing and
// falling back as file_replacement.h says, on real files, pipes, links and
// a full disk. The writer's system calls pass through a link-time seam
// (system_call_seam.h) where a test must see or steer what no outside
// observer can.
#include "chart/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "support/file_size_limit.h"
#include "system_call_seam.h"

namespace chart {
namespace {

using test_support::ScopedSeam;
using test_support::SystemCallSeam;

// The user nobody, for what root may do anyway.
constexpr uid_t kNobody = 65534;
// A user that owns nothing here, for links of another user.
constexpr uid_t kOtherUser = 12345;

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// "done", or the kind and message of the failure `write` raised.
std::string Outcome(const std::function<void()>& write) {
  try {
    write();
    return "done";
  } catch (const calc::EFCreateError& e) {
    return std::string("EFCreateError: ") + e.what();
  } catch (const calc::EWriteError& e) {
    return std::string("EWriteError: ") + e.what();
  }
}

std::string CannotCreate(const QString& path, const char* reason) {
  return "EFCreateError: Cannot create file \"" + path.toStdString() + "\". " + reason;
}

// What `body` returns, run in a child process, for what may hang or end
// the process; as the user nobody when `unprivileged` and this process is
// root (root may create files anywhere). "hung" when it has not ended
// within 20 s (it is killed then), "killed by signal N" when a signal ends it.
std::string InChild(const std::function<std::string()>& body, bool unprivileged = false) {
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(90);
    }
    const std::string result = body();
    for (std::size_t done = 0; done < result.size();) {
      const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{channel[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0) {
      ::kill(child, SIGKILL);
      result = "hung";
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (result != "hung" && WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 90) return "cannot become nobody";
  return result;
}

// Keeps the umask at `mask` while it lives.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t saved_;
};

// Bytes that show whether each one arrived in its place.
QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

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
  static mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(Encoded(path).constData(), &st) == 0 ? st.st_mode : 0;
  }
  // Nothing but the expected files: no temporary file stays behind.
  QStringList Entries(const QString& sub = QString()) const {
    return QDir(PathOf(sub))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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
  ASSERT_EQ(::chmod(Encoded(PathOf("1.bmp")).constData(), 0640), 0);
  ReplaceFileContents(PathOf("1.bmp"), QByteArray("short"));
  EXPECT_EQ(ReadFile(PathOf("1.bmp")), "short");
  EXPECT_EQ(ModeOf(PathOf("1.bmp")) & 07777, 0640u);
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
  ASSERT_EQ(::chmod(Encoded(PathOf("1.bmp")).constData(), 0444), 0);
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
  EXPECT_TRUE(Entries("sub").isEmpty());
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
  ASSERT_EQ(::symlink("../pictures/picture.bmp", Encoded(PathOf("links/2.bmp"))), 0);
  ASSERT_EQ(::symlink("links/2.bmp", Encoded(PathOf("1.bmp"))), 0);
  ReplaceFileContents(PathOf("1.bmp"), QByteArray("new"));
  EXPECT_EQ(ReadFile(PathOf("pictures/picture.bmp")), "new");
  EXPECT_TRUE(QFileInfo(PathOf("1.bmp")).isSymLink());
  EXPECT_TRUE(QFileInfo(PathOf("links/2.bmp")).isSymLink());
  EXPECT_EQ(Entries("pictures"), QStringList{"picture.bmp"});
}

struct DanglingCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;  // each link and its text
  const char* created;  // the file the write must create, or none
  const char* reason;   // the failure's reason, or none
};

// A link to a file that does not exist yet: the file is created where the
// link leads (as cp does), and the link stays a link.
class DanglingLinkTest : public FileReplacementTest,
                         public testing::WithParamInterface<DanglingCase> {};

TEST_P(DanglingLinkTest, CreatesTheFileTheLinkNames) {
  const DanglingCase& c = GetParam();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  for (const auto& [link, text] : c.links) ASSERT_EQ(::symlink(text, Encoded(PathOf(link))), 0);
  // Everything in the folder and in sub/.
  const auto tree = [this] {
    QStringList entries = Entries();
    for (const QString& entry : Entries("sub")) entries << "sub/" + entry;
    entries.sort();
    return entries;
  };
  QStringList expected = tree();
  if (c.created != nullptr) expected << QString::fromUtf8(c.created);
  expected.sort();

  const std::string outcome =
      Outcome([&] { ReplaceFileContents(PathOf("dang.png"), QByteArray("new")); });
  EXPECT_EQ(outcome, c.reason == nullptr ? "done" : CannotCreate(PathOf("dang.png"), c.reason));
  if (c.created != nullptr) {
    EXPECT_EQ(ReadFile(PathOf(c.created)), "new");
  }
  for (const auto& [link, text] : c.links) EXPECT_TRUE(QFileInfo(PathOf(link)).isSymLink()) << link;
  EXPECT_EQ(tree(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, DanglingLinkTest,
    testing::Values(DanglingCase{"Beside", {{"dang.png", "none.png"}}, "none.png", nullptr},
                    DanglingCase{
                        "IntoAFolder", {{"dang.png", "sub/none.png"}}, "sub/none.png", nullptr},
                    DanglingCase{"Chain",
                                 {{"dang.png", "sub/next.png"}, {"sub/next.png", "../none.png"}},
                                 "none.png",
                                 nullptr},
                    DanglingCase{"IntoAMissingFolder",
                                 {{"dang.png", "missing/none.png"}},
                                 nullptr,
                                 "No such file or directory"},
                    DanglingCase{"Loop",
                                 {{"dang.png", "loop.png"}, {"loop.png", "dang.png"}},
                                 nullptr,
                                 "Too many levels of symbolic links"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StickyCase {
  const char* name;
  mode_t folder_mode;
  bool others_folder;  // the folder belongs to kOtherUser, else to this user
  bool others_link;    // the link belongs to kOtherUser, else to this user
  bool dangling;       // the link leads to a file yet to be made
  bool followed;
};

// In a folder that is sticky and writable by all (as /tmp) a link is
// followed only where the kernel's fs.protected_symlinks would follow it:
// when it belongs to the user or to the folder's owner. Another user's link
// there cannot make the program write over a file of its choice.
class StickyFolderLinkTest : public FileReplacementTest,
                             public testing::WithParamInterface<StickyCase> {};

TEST_P(StickyFolderLinkTest, FollowsOnlyTheLinksTheKernelWould) {
  const StickyCase& c = GetParam();
  const QString folder = PathOf("shared");
  const QString link = folder + "/out.png";
  const QString victim = PathOf("victim.png");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("shared"));
  if (!c.dangling) WriteFile(victim, "victim's own");
  ASSERT_EQ(::symlink(Encoded(victim).constData(), Encoded(link).constData()), 0);
  const uid_t me = ::geteuid();
  const gid_t group = ::getegid();
  if (::lchown(Encoded(link).constData(), c.others_link ? kOtherUser : me, group) != 0 ||
      ::chown(Encoded(folder).constData(), c.others_folder ? kOtherUser : me, group) != 0) {
    GTEST_SKIP() << "giving a file to another user needs root: " << std::strerror(errno);
  }
  ASSERT_EQ(::chmod(Encoded(folder).constData(), c.folder_mode), 0);

  const std::string outcome = Outcome([&] { ReplaceFileContents(link, QByteArray("new")); });
  EXPECT_EQ(outcome, c.followed ? "done" : CannotCreate(link, "Permission denied"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  if (c.followed) {
    EXPECT_EQ(ReadFile(victim), "new");
  } else if (c.dangling) {
    EXPECT_FALSE(QFileInfo::exists(victim));
  } else {
    EXPECT_EQ(ReadFile(victim), "victim's own");
  }
  EXPECT_EQ(Entries("shared"), QStringList{"out.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Links, StickyFolderLinkTest,
    testing::Values(
        StickyCase{"OthersLinkInSharedStickyFolder", 01777, false, true, false, false},
        StickyCase{"OthersDanglingLinkInSharedStickyFolder", 01777, false, true, true, false},
        StickyCase{"OwnLinkInSharedStickyFolder", 01777, false, false, false, true},
        StickyCase{"FolderOwnersLink", 01777, true, true, false, true},
        StickyCase{"OthersLinkInSharedFolderWithoutStickyBit", 0777, false, true, false, true},
        StickyCase{"OthersLinkInStickyFolderOnlyOwnerWrites", 01755, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Reader { kNone, kReadsAll, kLeavesEarly };
enum class Target { kFifo, kLinkToDevNull, kPipeThroughProcSelfFd };

struct StreamCase {
  const char* name;
  Target target;
  Reader reader;
  const char* outcome;  // "{path}" stands for the target's path
};

// Reads what arrives at `fd` in a thread of its own: everything until the
// writers are gone, or only 10 bytes before it closes its end.
class PipeReader {
 public:
  PipeReader(int fd, Reader reader) : fd_(fd), thread_([this, reader] { Run(reader); }) {}
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  ~PipeReader() {
    if (thread_.joinable()) thread_.join();
  }
  // Waits until the reader is done, and returns what it read.
  QByteArray Finish() {
    thread_.join();
    return received_;
  }

 private:
  void Run(Reader reader) {
    const qsizetype keep = reader == Reader::kLeavesEarly ? 10 : -1;
    for (;;) {
      // A FIFO's reader that saw no writer yet is not told of a hang-up.
      pollfd readable{fd_, POLLIN, 0};
      ::poll(&readable, 1, -1);
      char buffer[65536];
      const std::size_t wanted =
          keep < 0 ? sizeof buffer : static_cast<std::size_t>(keep - received_.size());
      const ssize_t n = ::read(fd_, buffer, wanted);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) break;
      received_.append(buffer, n);
      if (received_.size() == keep) break;
    }
    ::close(fd_);
  }

  int fd_;
  QByteArray received_;
  std::thread thread_;
};

// Targets that are no regular file are written as they stand, never
// replaced, and never flushed (fsync fails on them). Every open is
// non-blocking: a FIFO without a reader fails at once. Each case runs in a
// child process, so that a hang or a SIGPIPE fails the case, not the run.
class StreamTargetTest : public FileReplacementTest,
                         public testing::WithParamInterface<StreamCase> {};

TEST_P(StreamTargetTest, WritesThroughOrFailsAtOnce) {
  const StreamCase& c = GetParam();
  const QByteArray bytes = Pattern(1000000);  // far more than a pipe holds
  QString path;
  if (c.target == Target::kFifo) {
    path = PathOf("f.png");
    ASSERT_EQ(::mkfifo(Encoded(path).constData(), 0666), 0);
  } else if (c.target == Target::kLinkToDevNull) {
    path = PathOf("null.png");
    ASSERT_EQ(::symlink("/dev/null", Encoded(path).constData()), 0);
  }
  const std::string outcome = InChild([&] {
    int pipe_ends[2] = {-1, -1};
    int reading = -1;
    QString target = path;
    if (c.target == Target::kPipeThroughProcSelfFd) {
      if (::pipe(pipe_ends) != 0) return std::string("no pipe");
      reading = pipe_ends[0];
      target = "/proc/self/fd/" + QString::number(pipe_ends[1]);
    } else if (c.reader != Reader::kNone) {
      reading = ::open(Encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    std::unique_ptr<PipeReader> reader;
    if (c.reader != Reader::kNone) reader = std::make_unique<PipeReader>(reading, c.reader);
    std::string result = Outcome([&] { ReplaceFileContents(target, bytes); });
    // The reader waits for the last writer to go: the pipe's own end, or
    // one that opens the FIFO and leaves when the write never opened it.
    if (pipe_ends[1] >= 0) ::close(pipe_ends[1]);
    const int poke = ::open(Encoded(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (poke >= 0) ::close(poke);
    if (reader != nullptr && c.reader == Reader::kReadsAll) {
      const QByteArray received = reader->Finish();
      result += received == bytes ? "; the reader got every byte"
                                  : "; the reader got " + std::to_string(received.size());
    }
    return result;
  });
  std::string expected = c.outcome;
  if (const std::size_t at = expected.find("{path}"); at != std::string::npos) {
    expected.replace(at, 6, path.toStdString());
  }
  EXPECT_EQ(outcome, expected);
  if (c.target == Target::kFifo) {
    EXPECT_TRUE(S_ISFIFO(ModeOf(path)));
  }
  if (c.target == Target::kLinkToDevNull) {
    EXPECT_TRUE(QFileInfo(path).isSymLink());
  }
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, StreamTargetTest,
    testing::Values(
        StreamCase{"FifoWithoutReader", Target::kFifo, Reader::kNone,
                   "EFCreateError: Cannot create file \"{path}\". No such device or address"},
        StreamCase{"FifoWithReader", Target::kFifo, Reader::kReadsAll,
                   "done; the reader got every byte"},
        StreamCase{"FifoWhoseReaderLeaves", Target::kFifo, Reader::kLeavesEarly,
                   "EWriteError: Stream write error"},
        StreamCase{"LinkToDevNull", Target::kLinkToDevNull, Reader::kNone, "done"},
        StreamCase{"PipeThroughProcSelfFd", Target::kPipeThroughProcSelfFd, Reader::kReadsAll,
                   "done; the reader got every byte"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each behaviour below holds with unnamed temporary files and, where the
// filesystem has none, with named ones.
enum class Temporary { kUnnamed, kNamed };

std::string NameOf(Temporary temporary) {
  return temporary == Temporary::kUnnamed ? "Unnamed" : "Named";
}

SystemCallSeam SeamFor(Temporary temporary) {
  SystemCallSeam seam;
  seam.no_unnamed_files = temporary == Temporary::kNamed;
  return seam;
}

class TemporaryFileTest : public FileReplacementTest,
                          public testing::WithParamInterface<Temporary> {};

// A new file gets 0666 less the umask, as any program's new file does.
TEST_P(TemporaryFileTest, NewFileGetsTheModeTheUmaskLeaves) {
  const ScopedSeam seam(SeamFor(GetParam()));
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {0, 0666}}) {
    const QString path = PathOf(QStringLiteral("umask-%1.png").arg(mask, 3, 8, QChar(u'0')));
    {
      const ScopedUmask umask(mask);
      ReplaceFileContents(path, QByteArray("new"));
    }
    EXPECT_EQ(ModeOf(path) & 07777, mode) << "umask " << std::oct << mask;
  }
}

// The temporary name does not grow with the target's: a legal name of 255
// bytes is created and replaced; one byte more is too long for any file.
TEST_P(TemporaryFileTest, NamesUpTo255BytesWork) {
  const ScopedSeam seam(SeamFor(GetParam()));
  const QString longest = PathOf(QString(251, u'a') + ".png");
  ReplaceFileContents(longest, QByteArray("first"));
  ReplaceFileContents(longest, QByteArray("second"));
  EXPECT_EQ(ReadFile(longest), "second");
  const QString too_long = PathOf(QString(252, u'a') + ".png");
  EXPECT_EQ(Outcome([&] { ReplaceFileContents(too_long, QByteArray("new")); }),
            CannotCreate(too_long, "File name too long"));
  EXPECT_EQ(Entries(), QStringList{QFileInfo(longest).fileName()});
}

// The new file is flushed before it takes the target's name (by a link or
// a rename), and the folder after, so that a power cut leaves the old file
// or the whole new one.
TEST_P(TemporaryFileTest, FlushesTheFileBeforeItsRenameAndTheFolderAfter) {
  for (const bool replacing : {false, true}) {
    const QString path = PathOf(replacing ? "old.png" : "new.png");
    if (replacing) WriteFile(path, "old");
    std::vector<std::string> trace;
    SystemCallSeam settings = SeamFor(GetParam());
    settings.trace = &trace;
    {
      const ScopedSeam seam(settings);
      ReplaceFileContents(path, QByteArray("new"));
    }
    const std::string named = (replacing ? " old.png" : " new.png");
    std::vector<std::string> steps;
    for (const std::string& call : trace) {
      if (call == "write" || call.starts_with("fsync") || call.ends_with(named)) {
        steps.push_back(call.ends_with(named) ? "named" : call);
      }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"write", "fsync file", "named", "fsync directory"}))
        << (replacing ? "replacing" : "creating");
    EXPECT_EQ(ReadFile(path), "new");
  }
}

// A name that is taken already, as a link another user planted, is never
// opened: the writer draws another random name (the new file is created
// exclusively), and the file the link names stays as it was.
TEST_P(TemporaryFileTest, ARandomNameTakenAlreadyIsNeverOpened) {
  const QString taken = ".power-angle-000000000000.tmp";
  WriteFile(PathOf("chart.png"), "old");
  WriteFile(PathOf("victim"), "the victim's");
  ASSERT_EQ(::symlink("victim", Encoded(PathOf(taken)).constData()), 0);
  SystemCallSeam settings = SeamFor(GetParam());
  settings.repeated_random_names = 1;
  {
    const ScopedSeam seam(settings);
    ReplaceFileContents(PathOf("chart.png"), QByteArray("new"));
  }
  EXPECT_EQ(ReadFile(PathOf("chart.png")), "new");
  EXPECT_TRUE(S_ISREG(ModeOf(PathOf("chart.png"))));
  EXPECT_EQ(ReadFile(PathOf("victim")), "the victim's");
  EXPECT_TRUE(S_ISLNK(ModeOf(PathOf(taken))));
  EXPECT_EQ(Entries(), (QStringList{taken, "chart.png", "victim"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TemporaryFileTest,
                         testing::Values(Temporary::kUnnamed, Temporary::kNamed),
                         [](const auto& info) { return NameOf(info.param); });

// A write that a signal interrupts before it writes a byte is tried again:
// the file comes out whole.
TEST_F(FileReplacementTest, InterruptedWritesAreTriedAgain) {
  const QByteArray bytes = Pattern(13798);
  SystemCallSeam settings;
  settings.interrupted_writes = 3;
  {
    const ScopedSeam seam(settings);
    EXPECT_EQ(Outcome([&] { ReplaceFileContents(PathOf("chart.png"), bytes); }), "done");
  }
  EXPECT_EQ(ReadFile(PathOf("chart.png")), bytes);
  EXPECT_EQ(Entries(), QStringList{"chart.png"});
}

// No new file may be made beside the target. A refusal of permission
// (EACCES, or EPERM, as an immutable folder gives it) writes an existing
// file in place; any other reason is the failure box's, and the old file
// stays.
TEST_F(FileReplacementTest, ANewFileRefusedForPermissionIsWrittenInPlace) {
  const struct {
    int error;
    const char* outcome;  // nullptr: done, in place
  } cases[] = {{EACCES, nullptr}, {EPERM, nullptr}, {EROFS, "Read-only file system"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    const QString path = PathOf("chart.png");
    WriteFile(path, "old");
    SystemCallSeam settings;
    settings.create_error = c.error;
    std::string outcome;
    {
      const ScopedSeam seam(settings);
      outcome = Outcome([&] { ReplaceFileContents(path, QByteArray("new")); });
    }
    EXPECT_EQ(outcome, c.outcome == nullptr ? "done" : CannotCreate(path, c.outcome));
    EXPECT_EQ(ReadFile(path), c.outcome == nullptr ? "new" : "old");
    EXPECT_EQ(Entries(), QStringList{"chart.png"});
  }
}

// A kill in the middle of the write (SIGKILL, no clean-up) leaves the old
// file whole, or no file at all, and nothing else: the unnamed file goes
// with the process.
TEST_F(FileReplacementTest, KillDuringTheWriteLeavesNothingBehind) {
  WriteFile(PathOf("old.png"), "old picture");
  for (const char* name : {"old.png", "new.png"}) {
    SystemCallSeam settings;
    settings.kill_during_write = true;
    const std::string outcome = InChild([&] {
      const ScopedSeam seam(settings);
      return Outcome([&] { ReplaceFileContents(PathOf(name), Pattern(100000)); });
    });
    EXPECT_EQ(outcome, "killed by signal 9") << name;
    EXPECT_EQ(Entries(), QStringList{"old.png"}) << name;
    EXPECT_EQ(ReadFile(PathOf("old.png")), "old picture");
  }
}

// The folder's flush after the rename: a filesystem whose folders need
// none (EINVAL) is no failure; any other failure is reported, with the new
// file already in place.
TEST_F(FileReplacementTest, FolderFlushFailsOnlyWhereAFlushWasNeeded) {
  const struct {
    int error;
    const char* outcome;
  } cases[] = {{EINVAL, "done"}, {EIO, "EWriteError: Stream write error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    const QString path = PathOf("chart.png");
    WriteFile(path, "old");
    SystemCallSeam settings;
    settings.directory_fsync_error = c.error;
    std::string outcome;
    {
      const ScopedSeam seam(settings);
      outcome = Outcome([&] { ReplaceFileContents(path, QByteArray("new")); });
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(Entries(), QStringList{"chart.png"});
  }
}

// Whether this process may give an unnamed file a name by its descriptor
// alone (AT_EMPTY_PATH), which older kernels grant only with
// CAP_DAC_READ_SEARCH.
bool MayLinkByDescriptor(const QString& directory) {
  const int fd = ::open(Encoded(directory).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const QByteArray probe = Encoded(directory + "/probe");
  const bool linked = ::linkat(fd, "", AT_FDCWD, probe.constData(), AT_EMPTY_PATH) == 0;
  ::close(fd);
  if (linked) ::unlink(probe.constData());
  return linked;
}

// Without /proc the unnamed file takes its name by its descriptor, for a
// new file and for one that replaces another.
TEST_F(FileReplacementTest, WithoutProcTheUnnamedFileIsLinkedByItsDescriptor) {
  if (!MayLinkByDescriptor(dir_.path())) {
    GTEST_SKIP() << "this process may not link a file by its descriptor";
  }
  WriteFile(PathOf("old.png"), "old");
  SystemCallSeam settings;
  settings.no_proc = true;
  const ScopedSeam seam(settings);
  for (const char* name : {"new.png", "old.png"}) {
    EXPECT_EQ(Outcome([&] { ReplaceFileContents(PathOf(name), QByteArray("new")); }), "done")
        << name;
    EXPECT_EQ(ReadFile(PathOf(name)), "new") << name;
  }
  EXPECT_EQ(Entries(), (QStringList{"new.png", "old.png"}));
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
    ASSERT_EQ(::chdir(Encoded(gone_).constData()), 0);
    ASSERT_EQ(::rmdir(Encoded(gone_).constData()), 0);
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

// Opens `dir` so that the user nobody (InChild's unprivileged) can reach
// what is in it.
void OpenForNobody(const QTemporaryDir& dir) {
  EXPECT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
}

// The directory forbids new files, "1.bmp" itself is writable: it is written
// in place. A file size limit refuses before a byte changes, so the old file
// stays whole. A read-only file in such a directory still fails.
TEST_F(FileReplacementTest, LockedDirectoryWithWritableFileIsWrittenInPlace) {
  OpenForNobody(dir_);
  const QString locked = PathOf("locked");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
  WriteFile(locked + "/1.bmp", QByteArray(100, 'o'));
  WriteFile(locked + "/2.bmp", "read only");
  WriteFile(locked + "/3.bmp", "old");
  ASSERT_EQ(::chmod(Encoded(locked + "/1.bmp").constData(), 0666), 0);
  ASSERT_EQ(::chmod(Encoded(locked + "/3.bmp").constData(), 0666), 0);
  ASSERT_EQ(::chmod(Encoded(locked + "/2.bmp").constData(), 0444), 0);
  ASSERT_EQ(::chmod(Encoded(locked).constData(), 0555), 0);

  const std::string outcomes = InChild(
      [&] {
        std::string result =
            Outcome([&] { ReplaceFileContents(locked + "/1.bmp", QByteArray("in place")); });
        result += " / " + Outcome([&] {
                    test_support::ScopedFileSizeLimit full_disk(50);
                    ReplaceFileContents(locked + "/3.bmp", QByteArray(5000, 'n'));
                  });
        result +=
            " / " + Outcome([&] { ReplaceFileContents(locked + "/2.bmp", QByteArray("new")); });
        return result;
      },
      true);
  ::chmod(Encoded(locked).constData(), 0755);
  EXPECT_EQ(outcomes, "done / " + CannotCreate(locked + "/3.bmp", "File too large") + " / " +
                          CannotCreate(locked + "/2.bmp", "Permission denied"));
  EXPECT_EQ(ReadFile(locked + "/1.bmp"), "in place");
  EXPECT_EQ(ReadFile(locked + "/2.bmp"), "read only");
  EXPECT_EQ(ReadFile(locked + "/3.bmp"), "old");
  EXPECT_EQ(EntriesOf(locked), (QStringList{"1.bmp", "2.bmp", "3.bmp"}));
}

// The in-place write's reservation runs out of space after it has
// lengthened the file: the file gets its old length back, and its bytes
// are the old ones.
TEST_F(FileReplacementTest, ReservationThatRunsOutLeavesTheOldFileAsItWas) {
  OpenForNobody(dir_);
  const QString locked = PathOf("locked");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
  const QString kept = locked + "/keep.png";
  const QByteArray old_bytes(4400, 'o');
  WriteFile(kept, old_bytes);
  ASSERT_EQ(::chmod(Encoded(kept).constData(), 0666), 0);
  ASSERT_EQ(::chmod(Encoded(locked).constData(), 0555), 0);
  SystemCallSeam settings;
  settings.fallocate_runs_out = true;
  const ScopedSeam seam(settings);
  const std::string outcome =
      InChild([&] { return Outcome([&] { ReplaceFileContents(kept, Pattern(13798)); }); }, true);
  ::chmod(Encoded(locked).constData(), 0755);
  EXPECT_EQ(outcome, CannotCreate(kept, "No space left on device"));
  EXPECT_EQ(ReadFile(kept), old_bytes);
  EXPECT_EQ(EntriesOf(locked), QStringList{"keep.png"});
}

// A bare name in a working directory that forbids new files: the temporary
// file cannot be created, and the failure names the file by its full path.
TEST_F(FileReplacementTest, UncreatableTemporaryFileFailsWithTheFullPath) {
  OpenForNobody(dir_);
  const QString locked = PathOf("locked");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
  ASSERT_EQ(::chmod(Encoded(locked).constData(), 0555), 0);

  const std::string outcome = InChild(
      [&] {
        if (!QDir::setCurrent(locked)) return std::string("cannot enter the folder");
        return Outcome([] { ReplaceFileContents("1.bmp", QByteArray("new")); });
      },
      true);
  ::chmod(Encoded(locked).constData(), 0755);
  EXPECT_EQ(outcome, CannotCreate(locked + "/1.bmp", "Permission denied"));
  EXPECT_TRUE(EntriesOf(locked).isEmpty());
}

struct FullDiskCase {
  const char* name;
  qsizetype old_size;
  qsizetype new_size;
  bool fits;
};

// A truly full filesystem (a tmpfs of 64 KiB) under a folder that forbids
// new files: the in-place write reserves the new length first. When the
// disk cannot hold it, the old file stays whole and the failure says why;
// a new file no longer than the old one needs no more space and is written.
class FullDiskInPlaceTest : public FileReplacementTest,
                            public testing::WithParamInterface<FullDiskCase> {
 protected:
  void SetUp() override {
    OpenForNobody(dir_);
    disk_ = PathOf("disk");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("disk"));
    if (::mount("tmpfs", Encoded(disk_).constData(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      GTEST_SKIP() << "cannot mount a small tmpfs to fill (needs root): " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) {
      EXPECT_EQ(::umount(Encoded(disk_).constData()), 0) << std::strerror(errno);
    }
  }

  QString disk_;
  bool mounted_ = false;
};

TEST_P(FullDiskInPlaceTest, ReservesTheNewLengthBeforeWriting) {
  const FullDiskCase& c = GetParam();
  const QString locked = disk_ + "/locked";
  const QString kept = locked + "/keep.png";
  ASSERT_TRUE(QDir(disk_).mkdir("locked"));
  const QByteArray old_bytes(c.old_size, 'o');
  WriteFile(kept, old_bytes);
  ASSERT_EQ(::chmod(Encoded(kept).constData(), 0666), 0);
  {
    // The rest of the disk, to its last byte.
    const int filler = ::open(Encoded(disk_ + "/filler").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(filler, 0);
    const QByteArray block(4096, 'f');
    while (::write(filler, block.constData(), 4096) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    while (::write(filler, block.constData(), 1) > 0) {
    }
    ::close(filler);
  }
  ASSERT_EQ(::chmod(Encoded(locked).constData(), 0555), 0);

  const QByteArray new_bytes = Pattern(c.new_size);
  const std::string outcome =
      InChild([&] { return Outcome([&] { ReplaceFileContents(kept, new_bytes); }); }, true);
  ::chmod(Encoded(locked).constData(), 0755);
  EXPECT_EQ(outcome, c.fits ? "done" : CannotCreate(kept, "No space left on device"));
  EXPECT_EQ(ReadFile(kept), c.fits ? new_bytes : old_bytes);
  EXPECT_EQ(EntriesOf(locked), QStringList{"keep.png"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskInPlaceTest,
                         testing::Values(FullDiskCase{"Longer", 4400, 13798, false},
                                         FullDiskCase{"NoLonger", 13798, 4400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
