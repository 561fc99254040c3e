// The records of --batch's input, read strictly: each case's fields, the
// line it begins on, and the problem of a damaged line; the same records
// however the text is cut into the pieces that reads return.
#include "cli/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

struct Read {
  std::vector<std::string> fields;  // the kept ones
  std::size_t field_count;
  std::size_t line;
  CsvProblem problem;
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r) {
  out << "{line " << r.line << ", " << r.field_count << " fields, problem "
      << static_cast<int>(r.problem) << ":";
  for (const std::string& f : r.fields) out << " [" << f << "]";
  return out << "}";
}

Read Copy(const CsvRecord& record) {
  Read read{{}, record.field_count, record.line, record.problem};
  for (std::size_t i = 0; i < record.field_count && i < CsvRecord::kKeptFields; ++i) {
    read.fields.emplace_back(record.fields[i]);
  }
  if (record.problem != CsvProblem::kNone) read.fields.clear();  // not reliable
  return read;
}

// Every record of `text` read at once.
std::vector<Read> ReadAll(const std::string& text) {
  std::vector<Read> records;
  CsvRecordReader reader;
  CsvRecord record;
  std::size_t pos = 0;
  while (reader.Next(text, pos, true, record)) records.push_back(Copy(record));
  EXPECT_EQ(pos, text.size());
  return records;
}

// Every record of `text` read as a stream of pieces of `piece` bytes: the
// reader is called after each piece until it wants more.
std::vector<Read> ReadInPieces(const std::string& text, std::size_t piece) {
  std::vector<Read> records;
  CsvRecordReader reader;
  CsvRecord record;
  std::string held;
  std::size_t pos = 0;
  std::size_t given = 0;
  while (true) {
    const bool at_end = given == text.size();
    while (reader.Next(held, pos, at_end, record)) records.push_back(Copy(record));
    if (at_end) return records;
    held.erase(0, pos);
    pos = 0;
    held += text.substr(given, piece);
    given = std::min(text.size(), given + piece);
  }
}

using P = CsvProblem;

TEST(CsvRecords, ReadAsRfc4180Strictly) {
  const struct {
    std::string name;
    std::string text;
    std::vector<Read> records;
  } cases[] = {
      {"a case", "100,90,40,90\n", {{{"100", "90", "40", "90"}, 4, 1, P::kNone}}},
      {"no final line end", "100,90,40,90", {{{"100", "90", "40", "90"}, 4, 1, P::kNone}}},
      {"CR LF line ends",
       "100,90,40,90\r\n1,2,3,4\r\n",
       {{{"100", "90", "40", "90"}, 4, 1, P::kNone}, {{"1", "2", "3", "4"}, 4, 2, P::kNone}}},
      {"a last CR without LF", "1,2,3,4\r", {{{"1", "2", "3", "4"}, 4, 1, P::kNone}}},
      {"empty lines are no records",
       "\n\r\n1,2,3,4\n\n\n5,6,7,8\n\n",
       {{{"1", "2", "3", "4"}, 4, 3, P::kNone}, {{"5", "6", "7", "8"}, 4, 6, P::kNone}}},
      {"empty input", "", {}},
      {"only line ends", "\n\r\n\n", {}},
      {"empty fields", ",,,\n", {{{"", "", "", ""}, 4, 1, P::kNone}}},
      {"spaces are kept", " 1 , 2,3 ,4\n", {{{" 1 ", " 2", "3 ", "4"}, 4, 1, P::kNone}}},
      {"fewer and more fields",
       "1,2,3\n1,2,3,4,5\n1\n",
       {{{"1", "2", "3"}, 3, 1, P::kNone},
        {{"1", "2", "3", "4"}, 5, 2, P::kNone},
        {{"1"}, 1, 3, P::kNone}}},
      {"quoted fields",
       "\"100\",\"9\"\"0\",\"4,0\",\"\"\n",
       {{{"100", "9\"0", "4,0", ""}, 4, 1, P::kNone}}},
      {"a line end inside quotes",
       "\"1\n0\r\n0\",2,3,4\n5,6,7,8\n",
       {{{"1\n0\r\n0", "2", "3", "4"}, 4, 1, P::kNone}, {{"5", "6", "7", "8"}, 4, 4, P::kNone}}},
      {"a quoted last field with CR LF",
       "1,2,3,\"4\"\r\n5,6,7,8",
       {{{"1", "2", "3", "4"}, 4, 1, P::kNone}, {{"5", "6", "7", "8"}, 4, 2, P::kNone}}},
      {"a quote inside an unquoted field",
       "10\"0,90,40,90\n1,2,3,4\n",
       {{{}, 4, 1, P::kQuoteInField}, {{"1", "2", "3", "4"}, 4, 2, P::kNone}}},
      {"text after a closing quote",
       "\"100\"x,90,40,90\n\"1\" ,2,3,4\n5,6,7,8\n",
       {{{}, 4, 1, P::kTextAfterQuote},
        {{}, 4, 2, P::kTextAfterQuote},
        {{"5", "6", "7", "8"}, 4, 3, P::kNone}}},
      {"a quote never closed",
       "1,2,3,4\n\"5,6,7,8\n9,9,9,9\n",
       {{{"1", "2", "3", "4"}, 4, 1, P::kNone}, {{}, 1, 2, P::kUnclosedQuote}}},
      {"not UTF-8",
       "1,2\xFF,3,4\n1,\xD1\x80,3,4\n",
       {{{}, 4, 1, P::kNotUtf8}, {{"1", "\xD1\x80", "3", "4"}, 4, 2, P::kNone}}},
      {"not UTF-8 in quotes", "\"\xC0\xAF\",2,3,4\n", {{{}, 4, 1, P::kNotUtf8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAll(c.text), c.records);
    // Cut anywhere, a stream reads the same records.
    for (std::size_t piece = 1; piece <= c.text.size(); ++piece) {
      ASSERT_EQ(ReadInPieces(c.text, piece), c.records) << "pieces of " << piece;
    }
  }
}

TEST(CsvRecords, AFieldOfAMegabyteIsReadWhole) {
  const std::string digits(1 << 20, '7');
  const std::vector<Read> records = ReadAll("1," + digits + ",\"" + digits + "\",4\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields[1], digits);
  EXPECT_EQ(records[0].fields[2], digits);
}

TEST(CsvRecords, LinesCountFromWhereAPartOfTheInputBegins) {
  CsvRecordReader reader;
  reader.SetLine(1000);
  CsvRecord record;
  std::size_t pos = 0;
  const std::string text = "\n1,2,3,4\n";
  ASSERT_TRUE(reader.Next(text, pos, true, record));
  EXPECT_EQ(record.line, 1001u);
  EXPECT_EQ(reader.Line(), 1002u);
}

}  // namespace
}  // namespace cli
