// WriteLineTo: the one way the program writes files, a line a call, with the
// files kept open between calls in writeTable.
#pragma once

#include <string>
#include <string_view>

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

  // A line written in parts, so that a long one need not be held whole: its
  // beginning and middle pieces without a line end, then its last piece and
  // CR LF. The file is created as by WriteLineTo; a part is text, never a
  // command.
  void WritePartTo(const std::string& fileName, std::string_view part);
  void EndLineTo(const std::string& fileName, std::string_view lastPart);

  // Stores and closes every file still open, keeping what was written.
  // Answers the first failure, if any.
  FileStatus CloseAll();

  const SlotTable<LineOutput>& writeTable() const { return writeTable_; }

 private:
  void CloseSlot(int k);
  void CloseOtherHolder(int k, const std::string& fileName);
  // The slot holding `fileName` open for writing, created if needed.
  Slot<LineOutput>& OpenSlot(const std::string& fileName);

  FileSystem& fs_;
  SlotTable<LineOutput> writeTable_;
};

}  // namespace qorvex
