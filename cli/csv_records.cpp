#include "cli/csv_records.h"

#include <cstring>

#include "calc/utf16.h"

namespace cli {

namespace {

bool IsUtf8(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      std::u16string scratch;
      return calc::AppendUtf8(scratch, bytes);
    }
  }
  return true;
}

// Where `c` is in text[from, to), or `to`.
std::size_t Find(std::string_view text, std::size_t from, std::size_t to, char c) {
  const void* found = std::memchr(text.data() + from, c, to - from);
  return found == nullptr ? to
                          : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

}  // namespace

std::string_view ProblemText(CsvProblem problem) {
  switch (problem) {
    case CsvProblem::kNone:
      return {};
    case CsvProblem::kQuoteInField:
      return "a quote inside an unquoted field";
    case CsvProblem::kTextAfterQuote:
      return "text after a quoted field's closing quote";
    case CsvProblem::kUnclosedQuote:
      return "a quoted field is not closed";
    case CsvProblem::kNotUtf8:
      return "not valid UTF-8";
  }
  return {};
}

bool CsvRecordReader::Next(std::string_view text, std::size_t& pos, bool at_end,
                           CsvRecord& record) {
  const std::size_t n = text.size();
  // Empty lines (an LF, or a CR LF) are no records.
  while (pos < n) {
    if (text[pos] == '\n') {
      ++pos;
      ++line_;
    } else if (text[pos] == '\r' && pos + 1 < n && text[pos + 1] == '\n') {
      pos += 2;
      ++line_;
    } else if (text[pos] == '\r' && pos + 1 == n && at_end) {
      ++pos;
    } else {
      break;
    }
  }
  if (pos == n || (text[pos] == '\r' && pos + 1 == n)) return false;

  const std::size_t begin = pos;
  const std::size_t line_end = Find(text, begin, n, '\n');
  if (line_end == n && !at_end) return false;

  record = CsvRecord{};
  record.line = line_;
  // The usual line: no quote in it, so it is the whole record.
  if (Find(text, begin, line_end, '"') == line_end) {
    std::size_t end = line_end;
    if (end > begin && text[end - 1] == '\r') --end;
    std::size_t field_begin = begin;
    while (true) {
      const std::size_t comma = Find(text, field_begin, end, ',');
      if (record.field_count < CsvRecord::kKeptFields) {
        record.fields[record.field_count] = text.substr(field_begin, comma - field_begin);
      }
      ++record.field_count;
      if (comma == end) break;
      field_begin = comma + 1;
    }
    if (!IsUtf8(text.substr(begin, end - begin))) record.problem = CsvProblem::kNotUtf8;
    pos = line_end == n ? n : line_end + 1;
    line_ += line_end == n ? 0 : 1;
    return true;
  }

  // A line with quotes: field by field, and a quoted field may hold line ends.
  struct Span {
    std::size_t begin = 0, size = 0;
  };
  std::array<Span, CsvRecord::kKeptFields> spans;
  unquoted_.clear();
  std::size_t lines = 0;  // line ends inside quoted fields
  std::size_t i = begin;
  const auto problem = [&](CsvProblem p) {
    if (record.problem == CsvProblem::kNone) record.problem = p;
  };
  while (true) {
    // A field from i.
    const std::size_t field_start = unquoted_.size();
    if (i < n && text[i] == '"') {
      ++i;
      while (true) {
        const std::size_t quote = Find(text, i, n, '"');
        for (std::size_t k = Find(text, i, quote, '\n'); k < quote;
             k = Find(text, k + 1, quote, '\n'))
          ++lines;
        unquoted_.append(text.substr(i, quote - i));
        if (quote == n) {
          if (!at_end) return false;
          problem(CsvProblem::kUnclosedQuote);
          i = n;
          break;
        }
        if (quote + 1 == n && !at_end) return false;  // a doubled quote, or the closing one?
        if (quote + 1 < n && text[quote + 1] == '"') {
          unquoted_ += '"';
          i = quote + 2;
          continue;
        }
        i = quote + 1;
        break;
      }
      // After the closing quote: a comma, a line end or the end; else the
      // rest up to those is text that should not be there.
      const bool line_end_next =
          i < n && (text[i] == '\n' || (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n'));
      if (i < n && text[i] != ',' && !line_end_next && !(text[i] == '\r' && i + 1 == n)) {
        problem(CsvProblem::kTextAfterQuote);
      }
    }
    // Unquoted text up to a comma or the line end (the rest of a field
    // after a closing quote, too).
    std::size_t stop = i;
    while (stop < n && text[stop] != ',' && text[stop] != '\n') {
      if (text[stop] == '"') problem(CsvProblem::kQuoteInField);
      ++stop;
    }
    if (stop == n && !at_end) return false;
    std::size_t kept_end = stop;
    if (stop < n ? text[stop] == '\n' && kept_end > i && text[kept_end - 1] == '\r'
                 : kept_end > i && text[kept_end - 1] == '\r') {
      --kept_end;
    }
    unquoted_.append(text.substr(i, kept_end - i));
    if (record.field_count < CsvRecord::kKeptFields) {
      spans[record.field_count] = {field_start, unquoted_.size() - field_start};
    }
    ++record.field_count;
    i = stop;
    if (i < n && text[i] == ',') {
      ++i;
      continue;
    }
    break;  // the line end or the end of the input
  }
  const std::size_t end = i;
  if (!IsUtf8(text.substr(begin, end - begin))) problem(CsvProblem::kNotUtf8);
  for (std::size_t f = 0; f < CsvRecord::kKeptFields && f < record.field_count; ++f) {
    record.fields[f] = std::string_view(unquoted_).substr(spans[f].begin, spans[f].size);
  }
  pos = end < n ? end + 1 : n;
  line_ += lines + (end < n ? 1 : 0);
  return true;
}

}  // namespace cli
