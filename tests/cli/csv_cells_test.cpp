// The CSV cells the command line writes: quoted exactly when RFC 4180
// needs it, numbers in full and in C notation, empty where there is none.
#include "cli/csv_cells.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace cli {
namespace {

TEST(CsvCells, FieldsAreQuotedWhenTheyHoldACommaAQuoteOrALineEnd) {
  const struct {
    std::string text;
    std::string cell;
  } cases[] = {
      {"100", "100"},
      {"", ""},
      {" 1e2 ", " 1e2 "},  // spaces are part of a field
      {"1,5", "\"1,5\""},
      {"9\"0", "\"9\"\"0\""},
      {"\"", "\"\"\"\""},
      {"a\nb", "\"a\nb\""},
      {"a\r", "\"a\r\""},
      {"'x' is not a valid floating point value.", "'x' is not a valid floating point value."},
      {"'1,5' is not a valid floating point value.",
       "\"'1,5' is not a valid floating point value.\""},
      {"\xD1\x80\xD0\xB0", "\xD1\x80\xD0\xB0"},  // UTF-8 as it is
  };
  for (const auto& c : cases) {
    std::string row = "x,";
    AppendCsvField(row, c.text);
    EXPECT_EQ(row, "x," + c.cell) << c.text;
  }
}

TEST(CsvCells, NumbersAreTheShortestRoundTripInCNotationOrNothing) {
  const struct {
    std::optional<double> value;
    std::string cell;
  } cases[] = {
      {std::nullopt, ""},
      {225, "225"},
      {45.325390435616434, "45.325390435616434"},
      {-0.0, "-0"},
      {1e-300, "1e-300"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  for (const auto& c : cases) {
    std::string row = ",";
    AppendCsvNumber(row, c.value);
    EXPECT_EQ(row, "," + c.cell);
    if (c.value) {
      double back = 0;
      std::from_chars(c.cell.data(), c.cell.data() + c.cell.size(), back);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(*c.value));
    }
  }
}

}  // namespace
}  // namespace cli
