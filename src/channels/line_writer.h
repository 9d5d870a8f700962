// WriteLineTo: the one way the program writes files, a line a call, with the
// files kept open between calls in writeTable.
#pragma once

#include <string>

#include "channels/line_output.h"
#include "channels/slot_table.h"
#include "platform/file_status.h"

namespace qorvex {

class FileSystem;

class LineWriter {
 public:
  explicit LineWriter(FileSystem& fs) : fs_(fs) {}

  // The first call for a name creates the file (emptying one that exists);
  // each call writes `text` and CR LF. "[/*reset]" closes the file without
  // writing; "[/*eof]" closes it, creating it empty if it was not open. Any
  // failure ends the program; lines written before stay in the file.
  void WriteLineTo(const std::string& fileName, const std::string& text);

  // Stores and closes every file still open, keeping what was written.
  // Answers the first failure, if any.
  FileStatus CloseAll();

  const SlotTable<LineOutput>& writeTable() const { return writeTable_; }

 private:
  void CloseSlot(int k);
  void CloseOtherHolder(int k, const std::string& fileName);

  FileSystem& fs_;
  SlotTable<LineOutput> writeTable_;
};

}  // namespace qorvex
