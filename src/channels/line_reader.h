// ReadLineFrom: the one way the program reads files, a line a call, with the
// files kept open between calls in readTable.
#pragma once

#include <string>

#include "channels/line_input.h"
#include "channels/slot_table.h"

namespace qorvex {

class FileSystem;

class LineReader {
 public:
  explicit LineReader(FileSystem& fs) : fs_(fs) {}

  // Puts the next line of `fileName` into `line`, or "[/*eof]" after the last
  // one, or "[/*error] N" when the file cannot be opened (53: it does not
  // exist). `line` == "[/*reset]" on entry closes and forgets the file and
  // leaves `line` as it was. A failure after the file opened ends the program.
  void ReadLineFrom(const std::string& fileName, std::string& line);

  // Closes every file still open (at the end of the program).
  void CloseAll();

  const SlotTable<LineInput>& readTable() const { return readTable_; }

 private:
  FileSystem& fs_;
  SlotTable<LineInput> readTable_;
};

}  // namespace qorvex
