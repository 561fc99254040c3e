// --batch: a stream of cases in, a stream of rows out (batch_case.h), for
// inputs of any length.
//
// The input is CSV of four fields a record, uc,eq,xd,b (csv_records.h); a
// first record "uc,eq,xd,b" (in any case) is a header, and a UTF-8
// byte-order mark before it is skipped, as spreadsheets write one. The
// output starts with the header row, and then has one row a record, in
// input order, written as soon as it is done:
//   - a case: its texts and figures, or its failure box's text in `error`;
//   - a line that holds no case (not four fields, bad quoting, not UTF-8):
//     empty cells and the reason with the line number,
//     "Line 7 has 3 fields instead of 4."
// A failing case never stops the stream.
//
// The input is read and the output written in blocks, so that memory does
// not grow with the number of cases: it holds one block of records (and a
// record longer than a block, whole) and the rows of one block. The output
// is written when a block is full, at the end, and whenever the input has
// nothing more to read at once (a terminal, or a pipe whose writer waits),
// so that a row comes out as soon as its line went in.
#pragma once

#include <cstddef>

namespace cli {

struct BatchResult {
  std::size_t cases = 0;   // records read, the header not counted
  std::size_t failed = 0;  // of them, the ones whose row has an error
  int read_error = 0;      // errno of a failed read, or 0
  int write_error = 0;     // errno of a failed write, or 0
  bool out_of_memory = false;
};

// Reads the cases from the file descriptor `input` to its end and writes
// their rows to `output`, reading every case against `level`. Stops early
// only when reading or writing fails (read_error, write_error; the rows
// before stay written).
BatchResult RunBatch(int input, int output, double level);

}  // namespace cli
