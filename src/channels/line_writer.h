// WriteLineTo: how the run writes its listings, a line a call, with the
// files kept open between calls in writeTable. A file is written as a new
// file that takes the place of its name when it is closed, so that a run
// killed or failing half-way leaves the earlier file whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "channels/line_output.h"
#include "channels/slot_table.h"
#include "platform/file_status.h"

namespace qorvex {

class FileSystem;

class LineWriter {
 public:
  explicit LineWriter(FileSystem& fs) : fs_(fs) {}

  // The first call for a name starts a new file for it; each call writes
  // `text`, whatever its bytes, and CR LF. Any failure drops the file and
  // ends the program: the name is as it was.
  void WriteLineTo(const std::string& fileName, const std::string& text);

  // Closes the file of `fileName` and puts it in place of the name (an empty
  // one if nothing was written).
  void Finish(const std::string& fileName);
  // Drops the file being written for `fileName`, so the name is as it was
  // and the next write starts over.
  void Release(const std::string& fileName);
  // Starts the file being written for `fileName` over as Release() does,
  // but in the same new file: what was written is dropped, the next write
  // goes to its beginning, and Finish() cuts it there (OutputFile::Rewind).
  // The name is as it was until Finish(). A name with no file open is left
  // alone. A failure drops the file and ends the program.
  void Restart(const std::string& fileName);

  // A line written in parts, so that a long one need not be held whole: its
  // beginning and middle pieces without a line end, then its last piece and
  // CR LF. The file is created as by WriteLineTo.
  void WritePartTo(const std::string& fileName, std::string_view part);
  void EndLineTo(const std::string& fileName, std::string_view lastPart);

  // Closes every file still open and puts each in place as far as it was
  // written. Answers the first failure, if any; that file was dropped.
  FileStatus CloseAll();

  // Drops every file still open and answers their names: each name is as it
  // was before its file was started.
  std::vector<std::string> AbandonAll();

  const SlotTable<LineOutput>& writeTable() const { return writeTable_; }

 private:
  void DropSlot(Slot<LineOutput>& slot);
  void DropOtherHolder(int k, const std::string& fileName);
  // The slot holding `fileName` open for writing, created if needed.
  Slot<LineOutput>& OpenSlot(const std::string& fileName);
  void EndOnWriteFailure(Slot<LineOutput>& slot, const FileStatus& written);

  FileSystem& fs_;
  SlotTable<LineOutput> writeTable_;
};

}  // namespace qorvex
