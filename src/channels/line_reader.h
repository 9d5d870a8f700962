// LineReader: how the run reads projects, modules and listings, a line a
// call, with the files kept open between calls in readTable.
#pragma once

#include <string>
#include <string_view>

#include "channels/line_input.h"
#include "channels/line_scan.h"
#include "channels/read_result.h"
#include "channels/slot_table.h"

namespace qorvex {

class FileSystem;

class LineReader {
 public:
  explicit LineReader(FileSystem& fs) : fs_(fs) {}

  // The next result for `fileName`: a line, the end after the last one (the
  // file closed, its slot removed; the next call starts over), or the
  // failure to open it (53: it does not exist). The kind goes beside the
  // text, so a line is a line whatever its bytes. A failure after the file
  // opened ends the program. The line is valid until the next call of the
  // reader.
  ReadResult NextLine(const std::string& fileName) {
    // Most calls find the next line whole in the open file's buffer.
    const int k = readTable_.FindSlot(fileName);
    std::string_view line;
    if (k != SlotTable<LineInput>::kNoSlot && readTable_[k].state == SlotState::kInUse &&
        readTable_[k].handle->ReadBufferedLine(&line)) {
      return ReadResult::Line(line);
    }
    return NextLineFromFile(k, fileName);
  }

  // Opens `fileName` as NextLine would and looks ahead without taking
  // anything: the end (the file closed, its slot removed) and the failure to
  // open are as NextLine gives them; otherwise a line result whose text is
  // the bytes read ahead, at least one, which begin the next line but need
  // not hold all of it.
  ReadResult Peek(const std::string& fileName);

  // Reads `fileName` from where it stands to its end in large blocks (opened
  // as NextLine opens it) and gives `sink` the lines that `selection` picks,
  // numbered from 1 there; *lines is the number of lines read. Answers the
  // end, with the file closed and its slot removed as after NextLine's end,
  // or the failure to open. A line longer than the block is read again through
  // a second handle when it is picked for what it holds.
  ReadResult ScanLines(const std::string& fileName, const LineSelection& selection,
                       SelectedLineSink& sink, long long* lines);

  // Closes and forgets `fileName`, so that the next read starts it over. A
  // failure to close it ends the program.
  void Release(const std::string& fileName);

  // Closes every file still open (at the end of the program).
  void CloseAll();

  const SlotTable<LineInput>& readTable() const { return readTable_; }

 private:
  // NextLine where the file must be opened, read or closed; k from FindSlot.
  ReadResult NextLineFromFile(int k, const std::string& fileName);
  // The slot holding `fileName` open, opening it in slot k (from FindSlot)
  // if needed; null, with *failed set, when it cannot be opened.
  Slot<LineInput>* OpenSlot(int k, const std::string& fileName, ReadResult* failed);
  // Whether no byte of the file in `slot` is left; it is then closed and its
  // slot removed.
  bool FinishedAtEnd(Slot<LineInput>& slot, const std::string& fileName);
  void Finish(Slot<LineInput>& slot, const std::string& fileName);

  FileSystem& fs_;
  SlotTable<LineInput> readTable_;
};

}  // namespace qorvex
