// --batch as a stream: a row for every record, in input order, whatever the
// input looks like (a header or none, CR LF, quotes, empty lines, no final
// line end, a field of a megabyte, bytes that are not UTF-8, nothing at
// all), rows that come out while the input waits, p the very double of the
// result log, and reading or writing that fails.
#include "cli/batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "calc/power_inputs_reader.h"
#include "calc/power_model.h"
#include "cli/batch_case.h"
#include "cli/csv_cells.h"
#include "cli/curve_cells.h"
#include "stability/curve_reading.h"
#include "support/sanitizers.h"

namespace cli {
namespace {

// A file descriptor closed at the end of the scope.
struct Fd {
  int fd = -1;
  explicit Fd(int value) : fd(value) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// A file in memory holding `text`, read from its start.
int FileOf(const std::string& text) {
  const int fd = ::memfd_create("cases", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    EXPECT_GT(n, 0);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string Contents(int fd) {
  ::lseek(fd, 0, SEEK_SET);
  std::string text;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

struct Batch {
  std::string rows;
  BatchResult result;
};

Batch BatchOf(const std::string& input, double level = 160) {
  const Fd in(FileOf(input));
  const Fd out(::memfd_create("rows", MFD_CLOEXEC));
  Batch batch;
  batch.result = RunBatch(in.fd, out.fd, level);
  batch.rows = Contents(out.fd);
  return batch;
}

// A row's first cells: the case's texts, each followed by its comma.
std::string TextCells(const std::array<std::string, 4>& texts) {
  std::string cells;
  for (const std::string& text : texts) {
    AppendCsvField(cells, text);
    cells += ',';
  }
  return cells;
}

// The row of a case that succeeds: its texts, and its curve read against
// `level` from the power of `inputs`.
std::string Done(const std::array<std::string, 4>& texts, const calc::PowerInputs& inputs,
                 double level = 160) {
  std::string row = TextCells(texts);
  AppendCurveCells(row, stability::ReadCurve(calc::ComputePower(inputs), level));
  return row + ",\r\n";
}

std::string Failed(const std::array<std::string, 4>& texts, const std::string& error) {
  std::string row = TextCells(texts) + ",,,,,,,";
  AppendCsvField(row, error);
  return row + "\r\n";
}

std::string NoCase(const std::string& error) {
  std::string row = ",,,,,,,,,,,";
  AppendCsvField(row, error);
  return row + "\r\n";
}

const std::string kHeader(kBatchHeader);

TEST(Batch, ARowForEveryRecordInInputOrder) {
  const calc::PowerInputs initial{100, 90, 40, 90};
  const std::string megabyte(1 << 20, '0');
  const struct {
    std::string name;
    std::string input;
    std::string rows;  // after the header
    std::size_t cases, failed;
  } cases[] = {
      {"with a header", "uc,eq,xd,b\n100,90,40,90\n", Done({"100", "90", "40", "90"}, initial), 1,
       0},
      {"a header in another case", "Uc,EQ,xD,B\r\n100,90,40,90\r\n",
       Done({"100", "90", "40", "90"}, initial), 1, 0},
      {"without a header", "100,90,40,90\n100,90,40,45\n",
       Done({"100", "90", "40", "90"}, initial) +
           Done({"100", "90", "40", "45"}, {100, 90, 40, 45}),
       2, 0},
      {"a header only where it comes first", "100,90,40,90\nuc,eq,xd,b\n",
       Done({"100", "90", "40", "90"}, initial) +
           Failed({"uc", "eq", "xd", "b"}, "'uc' is not a valid floating point value."),
       2, 1},
      {"a byte-order mark before the header", "\xEF\xBB\xBFuc,eq,xd,b\n100,90,40,90\n",
       Done({"100", "90", "40", "90"}, initial), 1, 0},
      {"a byte-order mark before a case",
       "\xEF\xBB\xBF"
       "100,90,40,90",
       Done({"100", "90", "40", "90"}, initial), 1, 0},
      {"CR LF and no final line end", "100,90,40,90\r\n100,90,40,45",
       Done({"100", "90", "40", "90"}, initial) +
           Done({"100", "90", "40", "45"}, {100, 90, 40, 45}),
       2, 0},
      {"quoted fields, kept as given", "\"100\",\" 90\",\"4e1\",90\n",
       Done({"100", " 90", "4e1", "90"}, initial), 1, 0},
      {"a comma and a quote in a field", "\"1,5\",\"9\"\"0\",40,90\n",
       Failed({"1,5", "9\"0", "40", "90"}, "'1,5' is not a valid floating point value."), 1, 1},
      {"empty lines give no rows", "\n\n100,90,40,90\n\n\n",
       Done({"100", "90", "40", "90"}, initial), 1, 0},
      {"failures never stop the stream",
       "100,90,0,90\n0,90,0,90\n1e400,90,40,90\nabc,90,40,90\n100,90,40,90\n",
       Failed({"100", "90", "0", "90"}, "Floating point division by zero.") +
           Failed({"0", "90", "0", "90"}, "Invalid floating point operation.") +
           Failed({"1e400", "90", "40", "90"}, "Floating point overflow.") +
           Failed({"abc", "90", "40", "90"}, "'abc' is not a valid floating point value.") +
           Done({"100", "90", "40", "90"}, initial),
       5, 4},
      {"a decimal comma is no decimal point here", "100,90,40,\"22,5\"\n",
       Failed({"100", "90", "40", "22,5"}, "'22,5' is not a valid floating point value."), 1, 1},
      {"lines that hold no case, by their numbers",
       "uc,eq,xd,b\n100,90,40\n\n100,90,40,90,1\n10\"0,90,40,90\n\"100\"x,90,40,90\n"
       "1,2\xFF,3,4\n100,90,40,90\n\"5,6,7,8\n9,9,9,9\n",
       NoCase("Line 2 has 3 fields instead of 4.") + NoCase("Line 4 has 5 fields instead of 4.") +
           NoCase("Line 5: a quote inside an unquoted field.") +
           NoCase("Line 6: text after a quoted field's closing quote.") +
           NoCase("Line 7: not valid UTF-8.") + Done({"100", "90", "40", "90"}, initial) +
           NoCase("Line 9: a quoted field is not closed."),
       7, 6},
      {"one field", "x\n", NoCase("Line 1 has 1 field instead of 4."), 1, 1},
      {"a field of a megabyte", "100,90,40," + megabyte + "90\n",
       Done({"100", "90", "40", megabyte + "90"}, initial), 1, 0},
      {"a megabyte that is no number", "100,90,40,9" + megabyte + "x\n",
       Failed({"100", "90", "40", "9" + megabyte + "x"},
              "'9" + megabyte + "x' is not a valid floating point value."),
       1, 1},
      {"empty input", "", "", 0, 0},
      {"only a header", "uc,eq,xd,b\r\n", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Batch batch = BatchOf(c.input);
    EXPECT_EQ(batch.rows, kHeader + c.rows);
    EXPECT_EQ(batch.result.cases, c.cases);
    EXPECT_EQ(batch.result.failed, c.failed);
    EXPECT_EQ(batch.result.read_error, 0);
    EXPECT_EQ(batch.result.write_error, 0);
  }
}

TEST(Batch, TheLevelIsTheOneGiven) {
  EXPECT_EQ(BatchOf("100,90,40,90\n", 200).rows,
            kHeader + Done({"100", "90", "40", "90"}, {100, 90, 40, 90}, 200));
  EXPECT_EQ(BatchOf("100,90,40,90\n", -1).rows,
            kHeader + "100,90,40,90,225,,,,,,level_not_positive,\r\n");
}

// p is the double the result log shows, bit for bit: read back from its
// text, it is the power the window computes from the same texts.
TEST(Batch, PIsThePowerOfTheLogBitForBit) {
  const std::vector<std::array<std::string, 4>> inputs = {
      {"100", "90", "40", "90"},           {"100", "90", "40", "45"},
      {"0.1", "0.2", "0.3", "33.3"},       {"1e150", "1e150", "1", "1"},
      {"1e-300", "1e-10", "7", "89.99"},   {"-100", "90", "40", "90"},
      {"123.456", "78.9", "0.001", "180"}, {"5e-324", "1", "1", "90"}};
  std::string input;
  for (const auto& texts : inputs)
    input += texts[0] + ',' + texts[1] + ',' + texts[2] + ',' + texts[3] + '\n';
  const std::string rows = BatchOf(input).rows;
  std::size_t at = kHeader.size();
  for (const auto& texts : inputs) {
    SCOPED_TRACE(texts[0] + " " + texts[1] + " " + texts[2] + " " + texts[3]);
    const std::size_t end = rows.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string row = rows.substr(at, end - at);
    at = end + 2;
    std::size_t p_start = 0;
    for (int comma = 0; comma < 4; ++comma) p_start = row.find(',', p_start) + 1;
    const std::string p = row.substr(p_start, row.find(',', p_start) - p_start);
    double value = 0;
    const auto [stop, error] = std::from_chars(p.data(), p.data() + p.size(), value);
    ASSERT_TRUE(error == std::errc() && stop == p.data() + p.size()) << p;
    const calc::PowerInputs read = calc::ReadPowerInputs(
        [&](calc::PowerField field) {
          const std::string& t = texts[static_cast<std::size_t>(field)];
          return std::u16string(t.begin(), t.end());
        },
        {U'.', U','});
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
              std::bit_cast<std::uint64_t>(calc::ComputePower(read)))
        << p;
  }
}

// Many parts, read on several threads: the rows are still every record's,
// in input order, and a line that holds no case is named by its number,
// whatever the parts before it held (empty lines, fields over two lines).
TEST(Batch, ALongInputKeepsItsOrderAndItsLineNumbers) {
  std::string input = "uc,eq,xd,b\n";
  std::string expected = kHeader;
  std::size_t line = 2;  // of the next record
  std::size_t cases = 0, failed = 0;
  for (int i = 0; i < 60000; ++i) {
    const std::string b = std::to_string(i % 3600) + "." + std::to_string(i % 7);
    ++cases;
    if (i % 97 == 0) {
      input += "100,x,40," + b + "\n";
      expected += Failed({"100", "x", "40", b}, "'x' is not a valid floating point value.");
      ++failed;
    } else if (i % 1009 == 0) {
      input += "1,2,3\n\n";
      expected += NoCase("Line " + std::to_string(line) + " has 3 fields instead of 4.");
      ++failed;
      ++line;
    } else if (i % 2003 == 0) {
      input += "\"1\n00\",90,40," + b + "\n";
      expected += Failed({"1\n00", "90", "40", b}, "'1\n00' is not a valid floating point value.");
      ++failed;
      ++line;
    } else {
      input += "100,90,40," + b + "\r\n";
      expected += Done({"100", "90", "40", b}, {100, 90, 40, std::stod(b)});
    }
    ++line;
  }
  const Batch batch = BatchOf(input);
  EXPECT_EQ(batch.result.cases, cases);
  EXPECT_EQ(batch.result.failed, failed);
  ASSERT_EQ(batch.rows.size(), expected.size());
  EXPECT_TRUE(batch.rows == expected) << "the rows differ from the records' rows in input order";
}

// Reads `fd` until it holds a line end or `timeout_ms` pass.
std::string ReadLine(int fd, int timeout_ms) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) break;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    text += c;
  }
  return text;
}

// A terminal or a pipe whose writer waits: each row is out before the next
// line comes in.
TEST(Batch, ARowComesOutWhileTheInputWaits) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  BatchResult result;
  std::thread batch([&] {
    result = RunBatch(in[0], out[1], 160);
    ::close(out[1]);
  });
  EXPECT_EQ(ReadLine(out[0], 30000), kHeader);
  for (const std::string b : {"90", "45", "30"}) {
    const std::string line = "100,90,40," + b + "\n";
    ASSERT_EQ(::write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    const std::string row = ReadLine(out[0], 30000);
    EXPECT_EQ(row.substr(0, 11 + std::string(b).size()), "100,90,40," + std::string(b) + ",")
        << "no row within 30 s of its line";
  }
  ::close(in[1]);
  batch.join();
  EXPECT_EQ(ReadLine(out[0], 30000), "");
  ::close(in[0]);
  ::close(out[0]);
  EXPECT_EQ(result.cases, 3u);
  EXPECT_EQ(result.failed, 0u);
}

TEST(Batch, AFailedWriteStopsTheStream) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "100,90,40,90\n";
  const Fd in(FileOf(input));
  {
    const Fd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    const BatchResult result = RunBatch(in.fd, full.fd, 160);
    EXPECT_EQ(result.write_error, ENOSPC);
    EXPECT_LT(result.cases, 100000u);
  }
  // A pipe without a reader, SIGPIPE ignored as a parent may leave it.
  ::lseek(in.fd, 0, SEEK_SET);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ::close(pipe_fds[0]);
  const Fd closed(pipe_fds[1]);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const BatchResult result = RunBatch(in.fd, closed.fd, 160);
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(result.write_error, EPIPE);
  EXPECT_LT(result.cases, 100000u);
}

TEST(Batch, AFailedReadIsTold) {
  const Fd folder(::open("/", O_RDONLY | O_CLOEXEC));
  const Fd out(::memfd_create("rows", MFD_CLOEXEC));
  const BatchResult result = RunBatch(folder.fd, out.fd, 160);
  EXPECT_EQ(result.read_error, EISDIR);
  EXPECT_EQ(Contents(out.fd), kHeader);
}

// The address space this process maps now, in bytes.
rlim_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Memory runs out in a child process whose address space is capped 256 MB
// above what it maps, after 1,000 cases: on a field that never ends (too
// long to be held), or on one of 60 MB that is held but leaves no room for
// its row, with 10,000 cases after it. Either way the rows of the cases before
// are all out, whole, nothing comes after them, and the result says why.
TEST(Batch, MemoryRunningOutKeepsTheRowsBefore) {
  if (test_support::kAddressSanitizer)
    GTEST_SKIP() << "no address space cap under AddressSanitizer";
  std::string cases;
  for (int i = 0; i < 1000; ++i) cases += "100,90,40," + std::to_string(i % 360) + "\n";
  const std::string expected = BatchOf(cases).rows;
  const struct {
    const char* name;
    int megabytes;  // of the field's digits; 0: without end
  } fields[] = {{"a field without end", 0}, {"a field of 60 MB", 60}};
  for (const auto& field : fields) {
    SCOPED_TRACE(field.name);
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    const Fd out(::memfd_create("rows", MFD_CLOEXEC));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(in[1]);
      const rlim_t cap = AddressSpaceInUse() + (rlim_t{256} << 20);
      const rlimit limit{cap, cap};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
      try {
        const BatchResult result = RunBatch(in[0], out.fd, 160);
        ::_exit(result.out_of_memory && result.read_error == 0 && result.write_error == 0 ? 0 : 1);
      } catch (...) {
        ::_exit(3);
      }
    }
    ::close(in[0]);
    {
      const Fd writer(in[1]);
      const auto previous = std::signal(SIGPIPE, SIG_IGN);
      const auto send = [&](const std::string& text) {
        return ::write(writer.fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      };
      bool written = send(cases);
      const std::string digits(1 << 20, '1');
      // Without end: far more than the cap, in case the child never stops.
      const int megabytes = field.megabytes == 0 ? 4096 : field.megabytes;
      for (int i = 0; written && i < megabytes; ++i) written = send(digits);
      if (field.megabytes == 0) {
        EXPECT_FALSE(written) << "the child read 4 GB of one field";
      } else if (written) {
        // More than a pipe holds: most come after the field's part.
        std::string after = ",90,40,90\n";
        for (int i = 0; i < 10000; ++i) after += "100,90,50,90\n";
        send(after);
      }
      std::signal(SIGPIPE, previous);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: not out of memory, or a read or write failed; 3: an exception came out";
    const std::string rows = Contents(out.fd);
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_TRUE(rows == expected) << "the rows differ from those of the cases before the field";
  }
}

}  // namespace
}  // namespace cli
