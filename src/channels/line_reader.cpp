#include "channels/line_reader.h"

#include "channels/file_failure.h"

namespace qorvex {

namespace {
using Table = SlotTable<LineInput>;
}

void LineReader::Release(const std::string& fileName) {
  const int k = readTable_.FindSlot(fileName);
  // A full table holds no slot of this name, and a free slot no file.
  if (k == Table::kNoSlot || readTable_[k].state != SlotState::kInUse) return;
  // The slot is only marked free here, whereas Finish removes it from the table.
  EndOnFailure(FileAction::kClose, fileName, CloseSlot(readTable_[k], SlotState::kFree));
}

Slot<LineInput>* LineReader::OpenSlot(int k, const std::string& fileName, ReadResult* failed) {
  if (k == Table::kNoSlot) {
    // A full table is refused in band, as the platform refuses a file when it
    // runs out of handles; the caller treats it like any file it cannot open.
    *failed = ReadResult::Error(kErrTooManyFiles);
    return nullptr;
  }
  Slot<LineInput>& slot = readTable_[k];
  // FindSlot may also give a slot that is not in use; only the state tells whether the file is
  // already open.
  if (slot.state != SlotState::kInUse) {
    std::unique_ptr<InputFile> file;
    FileStatus opened = fs_.OpenForReading(fileName, &file);
    if (!opened.ok()) {
      *failed = ReadResult::Error(opened.errorNumber());
      return nullptr;
    }
    // Filled in only after the open succeeded, so a failed open leaves the slot as it was and a
    // later call tries again.
    slot.handle = std::make_unique<LineInput>(std::move(file));
    slot.state = SlotState::kInUse;
    slot.fileName = fileName;
  }
  return &slot;
}

bool LineReader::FinishedAtEnd(Slot<LineInput>& slot, const std::string& fileName) {
  bool atEnd = false;
  if (!slot.handle->AtEnd(&atEnd))
    EndOnFailure(FileAction::kRead, fileName, slot.handle->failure());
  if (atEnd) Finish(slot, fileName);
  return atEnd;
}

void LineReader::Finish(Slot<LineInput>& slot, const std::string& fileName) {
  EndOnFailure(FileAction::kClose, fileName, readTable_.CloseAndRemove(slot));
}

ReadResult LineReader::NextLineFromFile(int k, const std::string& fileName) {
  ReadResult failed = ReadResult::End();
  Slot<LineInput>* slot = OpenSlot(k, fileName, &failed);
  if (slot == nullptr) return failed;
  // Must come before ReadLine, which at the end of the file would succeed with an empty line. A
  // file holding "a" and CR LF thus gives the line "a" and then the end, with no empty line
  // between.
  if (FinishedAtEnd(*slot, fileName)) return ReadResult::End();
  std::string_view line;
  if (!slot->handle->ReadLine(&line))
    EndOnFailure(FileAction::kRead, fileName, slot->handle->failure());
  return ReadResult::Line(line);
}

ReadResult LineReader::Peek(const std::string& fileName) {
  ReadResult failed = ReadResult::End();
  Slot<LineInput>* slot = OpenSlot(readTable_.FindSlot(fileName), fileName, &failed);
  if (slot == nullptr) return failed;
  if (FinishedAtEnd(*slot, fileName)) return ReadResult::End();
  // The end check has just refilled an empty buffer, so at least one byte is there to show.
  return ReadResult::Line(slot->handle->Buffered());
}

ReadResult LineReader::ScanLines(const std::string& fileName, const LineSelection& selection,
                                 SelectedLineSink& sink, long long* lines) {
  *lines = 0;
  ReadResult failed = ReadResult::End();
  Slot<LineInput>* slot = OpenSlot(readTable_.FindSlot(fileName), fileName, &failed);
  if (slot == nullptr) return failed;
  *lines = LineScan(fileName, *slot->handle, selection, sink).Run();
  Finish(*slot, fileName);
  return ReadResult::End();
}

void LineReader::CloseAll() {
  for (int k = 0; k <= Table::lastSlot; ++k) {
    Slot<LineInput>& slot = readTable_[k];
    if (slot.state != SlotState::kInUse) continue;
    CloseSlot(slot, SlotState::kFree);  // input only: nothing can be lost
  }
}

}  // namespace qorvex
