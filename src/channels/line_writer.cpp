#include "channels/line_writer.h"

#include "channels/file_failure.h"
#include "channels/program_end.h"
#include "channels/sentinels.h"
#include "platform/file_system.h"

namespace qorvex {
namespace {
using Table = SlotTable<LineOutput>;
// 同時に開けるファイルの数を超えました
constexpr const char* kTooManyFiles =
    "\x93\xaf\x8e\x9e\x82\xc9\x8a\x4a\x82\xaf\x82\xe9\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc"
    "\x90\x94\x82\xf0\x92\xb4\x82\xa6\x82\xdc\x82\xb5\x82\xbd";
}  // namespace

void LineWriter::CloseSlot(int k) {
  Slot<LineOutput>& slot = writeTable_[k];
  FileStatus closed = slot.handle->Close();
  slot.handle.reset();
  slot.state = SlotState::kFree;
  EndOnFailure(FileAction::kClose, slot.fileName, closed);
}

// A free slot in front of the one that holds a file would create the file a
// second time while it is still open; two open handles would interleave their
// lines. The older one is closed first, so the new creation wins cleanly.
void LineWriter::CloseOtherHolder(int k, const std::string& fileName) {
  for (int j = k + 1; j <= Table::lastSlot; ++j) {
    if (writeTable_[j].state == SlotState::kInUse && writeTable_[j].fileName == fileName) {
      CloseSlot(j);
    }
  }
}

Slot<LineOutput>& LineWriter::OpenSlot(const std::string& fileName) {
  const int k = writeTable_.FindSlot(fileName);
  if (k == Table::kNoSlot) {
    // No in-band answer exists for the writer, so a full table ends the run.
    throw ProgramEnd{kExitFailed, FileFailureMessage(FileAction::kCreate, fileName, kTooManyFiles)};
  }
  Slot<LineOutput>& slot = writeTable_[k];
  if (slot.state != SlotState::kInUse) {
    CloseOtherHolder(k, fileName);
    std::unique_ptr<OutputFile> file;
    EndOnFailure(FileAction::kCreate, fileName, fs_.CreateForWriting(fileName, &file));
    slot.handle = std::make_unique<LineOutput>(std::move(file));
    slot.state = SlotState::kInUse;
    slot.fileName = fileName;
  }
  return slot;
}

void LineWriter::WriteLineTo(const std::string& fileName, const std::string& text) {
  if (text == kReset) {
    const int k = writeTable_.FindSlot(fileName);
    if (k == Table::kNoSlot) return;
    if (writeTable_[k].state == SlotState::kInUse) CloseSlot(k);
    writeTable_[k].state = SlotState::kFree;
    return;
  }
  Slot<LineOutput>& slot = OpenSlot(fileName);
  if (text == kEof) {
    FileStatus closed = slot.handle->Close();
    slot.handle.reset();
    slot.state = SlotState::kFinished;
    writeTable_.RemoveFinished();
    EndOnFailure(FileAction::kClose, fileName, closed);
    return;
  }
  EndOnFailure(FileAction::kWrite, fileName, slot.handle->WriteLine(text));
}

void LineWriter::WritePartTo(const std::string& fileName, std::string_view part) {
  EndOnFailure(FileAction::kWrite, fileName, OpenSlot(fileName).handle->Write(part));
}

void LineWriter::EndLineTo(const std::string& fileName, std::string_view lastPart) {
  EndOnFailure(FileAction::kWrite, fileName, OpenSlot(fileName).handle->WriteLine(lastPart));
}

FileStatus LineWriter::CloseAll() {
  FileStatus first;
  for (int k = 0; k <= Table::lastSlot; ++k) {
    Slot<LineOutput>& slot = writeTable_[k];
    if (slot.state != SlotState::kInUse) continue;
    FileStatus closed = slot.handle->Close();
    slot.handle.reset();
    slot.state = SlotState::kFree;
    if (first.ok() && !closed.ok()) {
      first = FileStatus::Failure(slot.fileName, closed.errorNumber(), closed.reason());
    }
  }
  return first;
}

}  // namespace qorvex
