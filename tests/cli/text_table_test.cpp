// The table for people: columns as wide as their widest cell in
// characters, numbers on the right, words on the left, no trailing spaces.
#include "cli/text_table.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

using Align = TextTable::Align;

TEST(TextTable, AlignsEachColumnToItsWidestCell) {
  TextTable table({{"curve", Align::kRight}, {"Uc", Align::kLeft}, {"verdict", Align::kLeft}});
  table.AddRow({"1", "100", "ok"});
  table.AddRow({"12", "9", "margin below the norm"});
  EXPECT_EQ(table.Text(),
            "curve  Uc   verdict\n"
            "    1  100  ok\n"
            "   12  9    margin below the norm\n");
}

TEST(TextTable, CountsCharactersNotBytesAndDropsTrailingSpaces) {
  TextTable table({{"x", Align::kLeft}, {"P", Align::kRight}, {"w", Align::kLeft}});
  // "86,1…" is 5 characters in 7 bytes; a row with missing cells is padded.
  table.AddRow({"\xC2\xB0\xC2\xB0", "86,1\xE2\x80\xA6", ""});
  table.AddRow({"abc"});
  EXPECT_EQ(table.Text(),
            "x        P  w\n"
            "\xC2\xB0\xC2\xB0   86,1\xE2\x80\xA6\n"
            "abc\n");
}

TEST(TextTable, AnEmptyTableIsItsHeadingLine) {
  TextTable table({{"a", Align::kRight}, {"bb", Align::kLeft}});
  EXPECT_EQ(table.Text(), "a  bb\n");
}

}  // namespace
}  // namespace cli
