// A table of text for people at a terminal, as --analyze prints it: each
// column as wide as its widest cell, counted in characters (UTF-8 code
// points), two spaces between columns, numbers aligned on the right and
// words on the left, no spaces at the ends of lines:
//
//   curve   Uc  verdict
//       1  100  margin within the norm: at least 20 %
#pragma once

#include <string>
#include <vector>

namespace cli {

class TextTable {
 public:
  enum class Align { kLeft, kRight };
  struct Column {
    std::string heading;
    Align align = Align::kLeft;
  };

  explicit TextTable(std::vector<Column> columns);

  // A row of one UTF-8 cell a column (missing cells are empty, extra ones
  // are dropped).
  void AddRow(std::vector<std::string> cells);

  // The heading line and the rows, each ended by "\n".
  std::string Text() const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace cli
