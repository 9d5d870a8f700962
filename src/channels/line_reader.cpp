#include "channels/line_reader.h"

#include "channels/file_failure.h"
#include "channels/sentinels.h"

namespace qorvex {

void LineReader::ReadLineFrom(const std::string& fileName, std::string& line) {
  const int k = readTable_.FindSlot(fileName);
  if (k == SlotTable<LineInput>::kNoSlot) {
    // A full table is refused in band, as the platform refuses a file when it
    // runs out of handles; the caller treats it like any file it cannot open.
    if (line != kReset) line = std::string(kErrorPrefix) + " " + std::to_string(kErrTooManyFiles);
    return;
  }
  Slot<LineInput>& slot = readTable_[k];

  if (line == kReset) {
    if (slot.state == SlotState::kInUse) {
      FileStatus closed = slot.handle->Close();
      slot.handle.reset();
      slot.state = SlotState::kFree;
      EndOnFailure(FileAction::kClose, fileName, closed);
    }
    slot.state = SlotState::kFree;
    return;
  }

  if (slot.state != SlotState::kInUse) {
    std::unique_ptr<InputFile> file;
    FileStatus opened = fs_.OpenForReading(fileName, &file);
    if (!opened.ok()) {
      line = std::string(kErrorPrefix) + " " + std::to_string(opened.errorNumber());
      return;
    }
    slot.handle = std::make_unique<LineInput>(std::move(file));
    slot.state = SlotState::kInUse;
    slot.fileName = fileName;
  }

  bool atEnd = false;
  if (!slot.handle->AtEnd(&atEnd)) EndOnFailure(FileAction::kRead, fileName, slot.handle->failure());
  if (atEnd) {
    line = kEof;
    FileStatus closed = slot.handle->Close();
    slot.handle.reset();
    slot.state = SlotState::kFinished;
    readTable_.RemoveFinished();
    EndOnFailure(FileAction::kClose, fileName, closed);
    return;
  }
  if (!slot.handle->ReadLine(line)) {
    EndOnFailure(FileAction::kRead, fileName, slot.handle->failure());
  }
}

void LineReader::CloseAll() {
  for (int k = 0; k <= SlotTable<LineInput>::lastSlot; ++k) {
    Slot<LineInput>& slot = readTable_[k];
    if (slot.state != SlotState::kInUse) continue;
    slot.handle->Close();  // input only: nothing can be lost
    slot.handle.reset();
    slot.state = SlotState::kFree;
  }
}

}  // namespace qorvex
