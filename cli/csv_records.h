// The records of CSV text as --batch reads its cases (RFC 4180): fields
// parted by commas, records by line ends (LF, or CR LF), a field between
// double quotes when it holds a comma, a quote (doubled) or a line end.
// Read strictly, so that a damaged line is a failure of that line and never
// a silent guess:
//
//   100,90,40,90          four fields
//   "100","9""0",40,90    four fields: 100, 9"0, 40, 90
//   10"0,90,40,90         a quote inside an unquoted field
//   "100"x,90,40,90       text after a closing quote
//   "100,90,40,90         a quote never closed (to the end of the input)
//
// An empty line is no record. The reader is given the text read so far and
// says when a record may go on beyond it, so the caller can read in blocks
// and never holds more than the records of one block (and the one record
// that spans blocks).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

enum class CsvProblem {
  kNone,
  kQuoteInField,    // a quote inside a field that does not begin with one
  kTextAfterQuote,  // anything but a comma or a line end after a closing quote
  kUnclosedQuote,   // the input ends inside a quoted field
  kNotUtf8,         // the record's bytes are not valid UTF-8
};

// How a problem is told, after "Line N: ": "a quote inside an unquoted
// field", ...
std::string_view ProblemText(CsvProblem problem);

struct CsvRecord {
  // The texts of the first kKeptFields fields, quotes removed and doubled
  // quotes made single; valid until the reader reads the next record. A
  // record with a problem keeps no reliable fields.
  static constexpr std::size_t kKeptFields = 4;
  std::array<std::string_view, kKeptFields> fields;
  std::size_t field_count = 0;
  std::size_t line = 0;  // the line the record begins on, from 1
  CsvProblem problem = CsvProblem::kNone;
};

class CsvRecordReader {
 public:
  // Reads the next record of `text` from `pos`, the start of a line: skips
  // empty lines, fills `record` and moves `pos` past the record's line end
  // (or to the end of `text`). `at_end` says that nothing follows `text`.
  // Returns false when `text` holds no whole record from `pos`: it ends
  // before the record does (call again from `pos` with more text; `pos` may
  // have moved past empty lines) or, at the end, holds no more records.
  // `record` is then unspecified.
  bool Next(std::string_view text, std::size_t& pos, bool at_end, CsvRecord& record);

  // The line `pos` is at, from 1: after Next, the line after the record's.
  std::size_t Line() const { return line_; }
  // Starts counting at `line` (the first line of a part of the input that
  // begins there).
  void SetLine(std::size_t line) { line_ = line; }

 private:
  std::size_t line_ = 1;
  std::string unquoted_;  // the fields' texts of a record with quotes
};

}  // namespace cli
