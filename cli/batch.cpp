#include "cli/batch.h"

#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/batch_case.h"
#include "cli/csv_records.h"
#include "cli/standard_streams.h"

namespace cli {

namespace {

// What one read asks for (more for a record longer than that): the input
// of one part.
constexpr std::size_t kReadBlock = 16 * 1024;
// The most threads that read parts at once.
constexpr unsigned kMaxWorkers = 8;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

bool IsHeader(const CsvRecord& record) {
  return record.problem == CsvProblem::kNone && record.field_count == 4 &&
         EqualsIgnoringCase(record.fields[0], "uc") && EqualsIgnoringCase(record.fields[1], "eq") &&
         EqualsIgnoringCase(record.fields[2], "xd") && EqualsIgnoringCase(record.fields[3], "b");
}

// Whether a read of `fd` would return at once (data, the end, or an error).
bool ReadableNow(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
}

// The line ends in `text`.
std::size_t LineEnds(std::string_view text) {
  std::size_t count = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) !=
         nullptr) {
    ++count;
    ++p;
  }
  return count;
}

// The length of the whole records at the start of `text` (which begins at
// a record): all of it when `at_end`.
std::size_t WholeRecords(std::string_view text, bool at_end) {
  if (at_end) return text.size();
  const void* last = ::memrchr(text.data(), '\n', text.size());
  if (last == nullptr) return 0;
  const auto length = static_cast<std::size_t>(static_cast<const char*>(last) - text.data()) + 1;
  // With no quote before it, every line end ends a record. Else a line end
  // may be inside a field: the records are found one by one.
  if (std::memchr(text.data(), '"', length) == nullptr) return length;
  CsvRecordReader reader;
  CsvRecord record;
  std::size_t pos = 0;
  while (reader.Next(text, pos, false, record)) {
  }
  return pos;
}

// A part of the input, whole records, and its rows.
struct Part {
  std::string text;
  std::size_t first_line = 1;  // the line `text` begins on
  bool first = false;          // whether no record comes before it
  std::string rows;
  std::size_t cases = 0, failed = 0;
  bool out_of_memory = false;
};

// The rows of a part's records, read against `level`.
void ReadPart(Part& part, double level) {
  part.rows.clear();
  part.cases = part.failed = 0;
  part.out_of_memory = false;
  CsvRecordReader reader;
  reader.SetLine(part.first_line);
  CsvRecord record;
  std::size_t pos = 0;
  bool first = part.first;
  std::size_t whole = 0;  // the length of the rows made whole
  try {
    while (reader.Next(part.text, pos, true, record)) {
      whole = part.rows.size();
      if (first && IsHeader(record)) {
        first = false;
        continue;
      }
      first = false;
      ++part.cases;
      bool done = false;
      if (record.problem != CsvProblem::kNone) {
        AppendFailedLineRow(part.rows, "Line " + std::to_string(record.line) + ": " +
                                           std::string(ProblemText(record.problem)) + ".");
      } else if (record.field_count != 4) {
        AppendFailedLineRow(part.rows, "Line " + std::to_string(record.line) + " has " +
                                           std::to_string(record.field_count) +
                                           (record.field_count == 1 ? " field" : " fields") +
                                           " instead of 4.");
      } else {
        done = AppendCaseRow(part.rows, record.fields, level);
      }
      part.failed += done ? 0 : 1;
    }
  } catch (const std::bad_alloc&) {
    // No part of the row that could not be made goes out.
    part.rows.resize(whole);
    part.out_of_memory = true;
  }
}

// Adds a part's cases to `result`.
void Count(const Part& part, BatchResult& result) {
  result.cases += part.cases;
  result.failed += part.failed;
  result.out_of_memory = result.out_of_memory || part.out_of_memory;
}

// Threads that read parts while the caller reads the input and writes the
// rows, and the ring of parts between them: the caller fills the free
// parts in input order, the threads take the filled ones in that order, and
// the caller writes the rows of the read ones in that order again. The ring
// is all the memory the threads need, however long the input.
class PartRing {
 public:
  // Raises std::system_error when not even one thread can be made.
  PartRing(unsigned workers, double level, int output, BatchResult& result)
      : parts_(2 * workers), read_(parts_.size(), false), output_(output), result_(result) {
    rows_.reserve(parts_.size());  // Write allocates nothing
    threads_.reserve(workers);
    try {
      for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this, level] { Work(level); });
    } catch (const std::system_error&) {
      // The processes' or threads' limit: the threads made so far do.
      if (threads_.empty()) throw;
    }
  }
  ~PartRing() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  PartRing(const PartRing&) = delete;
  PartRing& operator=(const PartRing&) = delete;

  // The next part to fill; when every part is in use, waits for the oldest
  // to be read and writes its rows first. None after a failed write or a
  // part that ran out of memory.
  Part* Free() {
    if (filled_ - written_ == parts_.size() && !Write(false, true)) return nullptr;
    return &parts_[filled_ % parts_.size()];
  }
  // The part Free gave is filled: a thread reads it. Writes the rows read
  // by now; false after a failed write or a part that ran out of memory.
  bool Submit() {
    {
      const std::lock_guard lock(mutex_);
      ++filled_;
    }
    work_.notify_one();
    return Write(false, false);
  }
  // Waits for every part and writes its rows, up to and with the first
  // that ran out of memory; false after a failed write or such a part.
  bool Drain() { return Write(true, true); }

 private:
  void Work(double level) {
    std::unique_lock lock(mutex_);
    while (true) {
      work_.wait(lock, [this] { return stop_ || taken_ < filled_; });
      if (stop_) return;
      const std::size_t index = taken_++ % parts_.size();
      lock.unlock();
      ReadPart(parts_[index], level);
      lock.lock();
      read_[index] = true;
      read_one_.notify_one();
    }
  }

  // Writes the rows of the read parts next in order: those read by now, or,
  // with `wait`, the oldest part once it is read (with `all`, every filled
  // part) and those read by then. A part that ran out of memory is the last
  // written: the rows after its last would not follow its input.
  bool Write(bool all, bool wait) {
    std::unique_lock lock(mutex_);
    if (out_of_memory_) return false;
    while (written_ < filled_) {
      std::size_t ready = 0;
      while (written_ + ready < filled_ && read_[(written_ + ready) % parts_.size()]) ++ready;
      if (ready == 0) {
        if (!wait) return true;
        read_one_.wait(lock);
        continue;
      }
      lock.unlock();
      rows_.clear();
      for (std::size_t i = 0; i < ready && !out_of_memory_; ++i) {
        const Part& part = parts_[(written_ + i) % parts_.size()];
        Count(part, result_);
        rows_.push_back(part.rows);
        out_of_memory_ = part.out_of_memory;
      }
      ready = rows_.size();
      const int error = WriteAll(output_, rows_);
      lock.lock();
      for (std::size_t i = 0; i < ready; ++i) read_[(written_ + i) % parts_.size()] = false;
      written_ += ready;
      if (error != 0) {
        result_.write_error = error;
        return false;
      }
      if (out_of_memory_) return false;
      if (!all) return true;
    }
    return true;
  }

  std::vector<Part> parts_;
  std::vector<bool> read_;  // whether parts_[i] is read and its rows not yet written
  // Parts filled, taken by a thread and written, counted from the start;
  // parts_[n % size] is the n-th.
  std::size_t filled_ = 0, taken_ = 0, written_ = 0;
  bool stop_ = false;
  bool out_of_memory_ = false;  // a written part ran out of memory
  std::mutex mutex_;
  std::condition_variable work_;      // a part was filled, or stop
  std::condition_variable read_one_;  // a part was read
  int output_;
  BatchResult& result_;
  std::vector<std::string_view> rows_;  // what Write writes at once
  std::vector<std::thread> threads_;
};

// The threads a batch may read parts on: the processors it may run on
// but the one that reads and writes, at most kMaxWorkers, at least 1.
unsigned Workers() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cpus = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  return static_cast<unsigned>(std::clamp(cpus - 1, 1, static_cast<int>(kMaxWorkers)));
}

}  // namespace

BatchResult RunBatch(int input, int output, double level) {
  BatchResult result;
  const std::string_view header[] = {kBatchHeader};
  result.write_error = WriteAll(output, header);
  std::string text;      // read, not yet in a part
  std::size_t line = 1;  // the line `text` begins on
  bool at_end = false;
  bool mark_read = false;        // whether the input's first bytes were looked at for the mark
  bool first = true;             // whether no record came before `text`
  Part serial;                   // the part read on this thread
  std::optional<PartRing> ring;  // made once the input comes faster than a part at a time
  try {
    while (!at_end && result.write_error == 0 && !result.out_of_memory) {
      // Nothing more to read at once: every row done goes out before the wait.
      if (ring && !ReadableNow(input) && !ring->Drain()) break;
      // A record longer than a block: read as much again as is held, so that
      // looking for its end costs no more than twice its length in all.
      const std::size_t want = std::max(kReadBlock, text.size());
      const std::size_t held = text.size();
      text.resize(held + want);
      ssize_t n = 0;
      do {
        n = ::read(input, text.data() + held, want);
      } while (n < 0 && errno == EINTR);
      text.resize(held + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
      if (n < 0) {
        result.read_error = errno;
        break;
      }
      at_end = n == 0;
      if (!mark_read && (at_end || text.size() >= kByteOrderMark.size())) {
        if (std::string_view(text).starts_with(kByteOrderMark))
          text.erase(0, kByteOrderMark.size());
        mark_read = true;
      }
      if (!mark_read) continue;
      const std::size_t length = WholeRecords(text, at_end);
      if (length == 0) continue;

      if (!ring && !at_end && ReadableNow(input)) {
        try {
          ring.emplace(Workers(), level, output, result);
        } catch (const std::system_error&) {
          // No thread to be had: this thread reads every part.
        }
      }
      Part* part = ring ? ring->Free() : &serial;
      if (part == nullptr) break;
      part->text.assign(text, 0, length);
      part->first_line = line;
      part->first = first;
      first = first && part->text.find_first_not_of("\r\n") == std::string::npos;
      line += LineEnds(part->text);
      text.erase(0, length);
      if (ring) {
        if (!ring->Submit()) break;
      } else {
        ReadPart(serial, level);
        Count(serial, result);
        const std::string_view rows[] = {serial.rows};
        result.write_error = WriteAll(output, rows);
      }
    }
  } catch (const std::bad_alloc&) {
    // A record too long to be held, or no memory for a part or a thread:
    // the rows of the parts read so far still go out.
    result.out_of_memory = true;
  }
  if (ring && result.write_error == 0) ring->Drain();
  return result;
}

}  // namespace cli
