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
// The input is read in parts of 16 KiB of whole records (a record longer
// than that whole), and each part's rows are written when it is done, so
// that memory does not grow with the number of cases. Whenever the input
// has nothing more to read at once (a terminal, or a pipe whose writer
// waits), every row done is written before the wait, so that a row comes
// out as soon as its line went in.
//
// Once the input comes faster than one part at a time (a file, a pipe that
// holds more), the parts are read on up to 8 threads besides this one (the
// processors the process may use, less one), in a ring of two parts a
// thread, and written in input order; a small input, or one that comes a
// line at a time, is read on this thread alone, at once. The threads pay
// for themselves (scripts/bench-cli, 10^6 generated cases, 1 % bad, on 15
// processors under load): one thread 0.85 s, eight 0.13 s, where Python's
// csv module takes 3.2 s and awk 2.2 s; the ring is about a megabyte, so
// that the peak resident memory is 19.0 MB at 10^3 cases and 19.2 MB at
// 10^6.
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
// only when reading or writing fails (read_error, write_error) or memory
// runs out (out_of_memory: a record that could not be held, or a case's row
// that could not be made); the rows before stay written, and none comes
// after a case that has no row.
BatchResult RunBatch(int input, int output, double level);

}  // namespace cli
