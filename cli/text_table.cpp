/*
 * Collects rows as they come and lays them out only when the text is asked for. Text() first
 * measures each column over its heading and all rows, then writes the heading and the rows through
 * one shared lambda. Both passes index a row by column number, which relies on AddRow having made
 * each row exactly as long as the column list.
 */
#include "cli/text_table.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace cli {

namespace {

// The characters of UTF-8 text: every byte but a continuation byte starts one.
std::size_t Characters(const std::string& text) {
  // Continuation bytes have the top bits 10, which the mask 0xC0 isolates: "é" is C3 A9, and only
  // C3 is counted.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells) {
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

std::string TextTable::Text() const {
  std::vector<std::size_t> widths(columns_.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    widths[c] = Characters(columns_[c].heading);
    for (const std::vector<std::string>& row : rows_) {
      widths[c] = std::max(widths[c], Characters(row[c]));
    }
  }
  std::string text;
  const auto line = [&](const auto& cell_of) {
    const std::size_t start = text.size();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (c > 0) text += "  ";
      const std::string& cell = cell_of(c);
      // The width is the maximum over these same cells, so the unsigned subtraction cannot wrap.
      const std::string padding(widths[c] - Characters(cell), ' ');
      if (columns_[c].align == Align::kRight) text += padding;
      text += cell;
      if (columns_[c].align == Align::kLeft) text += padding;
    }
    // The search runs over the whole text, so for a line of blanks it finds the previous line's
    // "\n" or nothing. Comparing with `start` then cuts back to the start of this line and leaves
    // earlier lines whole.
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos || end < start ? start : end + 1);
    text += '\n';
  };
  line([&](std::size_t c) -> const std::string& { return columns_[c].heading; });
  for (const std::vector<std::string>& row : rows_) {
    line([&](std::size_t c) -> const std::string& { return row[c]; });
  }
  return text;
}

}  // namespace cli
