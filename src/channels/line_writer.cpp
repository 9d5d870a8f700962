#include "channels/line_writer.h"

#include "channels/file_failure.h"
#include "channels/program_end.h"
#include "platform/file_system.h"

namespace qorvex {
namespace {
using Table = SlotTable<LineOutput>;
}  // namespace

void LineWriter::DropSlot(Slot<LineOutput>& slot) {
  slot.handle->Abandon();
  slot.handle.reset();
  slot.state = SlotState::kFree;
}

// A free slot in front of the one that holds a file would start the file a
// second time while it is still open. The older one is dropped first: the new
// start replaces what it wrote anyway.
void LineWriter::DropOtherHolder(int k, const std::string& fileName) {
  for (int j = k + 1; j <= Table::lastSlot; ++j) {
    if (writeTable_[j].state == SlotState::kInUse && writeTable_[j].fileName == fileName) {
      DropSlot(writeTable_[j]);
    }
  }
}

Slot<LineOutput>& LineWriter::OpenSlot(const std::string& fileName) {
  const int k = writeTable_.FindSlot(fileName);
  if (k == Table::kNoSlot) {
    // No in-band answer exists for the writer, so a full table ends the run.
    throw ProgramEnd{kExitFailed, {Message(MessageId::kTooManyFilesOpen, {fileName})}};
  }
  Slot<LineOutput>& slot = writeTable_[k];
  if (slot.state != SlotState::kInUse) {
    DropOtherHolder(k, fileName);
    std::unique_ptr<OutputFile> file;
    EndOnFailureKeepingFile(FileAction::kCreate, fileName, fs_.CreateReplacement(fileName, &file));
    slot.handle = std::make_unique<LineOutput>(std::move(file));
    slot.state = SlotState::kInUse;
    slot.fileName = fileName;
  }
  return slot;
}

void LineWriter::WriteLineTo(const std::string& fileName, const std::string& text) {
  Slot<LineOutput>& slot = OpenSlot(fileName);
  EndOnWriteFailure(slot, slot.handle->WriteLine(text));
}

void LineWriter::Finish(const std::string& fileName) {
  Slot<LineOutput>& slot = OpenSlot(fileName);
  EndOnFailureKeepingFile(FileAction::kClose, fileName, writeTable_.CloseAndRemove(slot));
}

void LineWriter::Release(const std::string& fileName) {
  const int k = writeTable_.FindSlot(fileName);
  // A full table holds no slot of this name, and a free slot no file.
  if (k == Table::kNoSlot || writeTable_[k].state != SlotState::kInUse) return;
  DropSlot(writeTable_[k]);
}

void LineWriter::Restart(const std::string& fileName) {
  const int k = writeTable_.FindSlot(fileName);
  if (k == Table::kNoSlot || writeTable_[k].state != SlotState::kInUse) return;
  EndOnWriteFailure(writeTable_[k], writeTable_[k].handle->Rewind());
}

void LineWriter::WritePartTo(const std::string& fileName, std::string_view part) {
  Slot<LineOutput>& slot = OpenSlot(fileName);
  EndOnWriteFailure(slot, slot.handle->Write(part));
}

void LineWriter::EndLineTo(const std::string& fileName, std::string_view lastPart) {
  Slot<LineOutput>& slot = OpenSlot(fileName);
  EndOnWriteFailure(slot, slot.handle->WriteLine(lastPart));
}

// A file whose write failed is dropped, so that its name keeps the earlier file.
void LineWriter::EndOnWriteFailure(Slot<LineOutput>& slot, const FileStatus& written) {
  if (written.ok()) return;
  const std::string fileName = slot.fileName;
  DropSlot(slot);
  EndOnFailureKeepingFile(FileAction::kWrite, fileName, written);
}

FileStatus LineWriter::CloseAll() {
  FileStatus first;
  for (int k = 0; k <= Table::lastSlot; ++k) {
    Slot<LineOutput>& slot = writeTable_[k];
    if (slot.state != SlotState::kInUse) continue;
    const FileStatus closed = CloseSlot(slot, SlotState::kFree);
    if (first.ok() && !closed.ok()) {
      first = FileStatus::Failure(slot.fileName, closed.errorNumber(), closed.reason());
    }
  }
  return first;
}

std::vector<std::string> LineWriter::AbandonAll() {
  std::vector<std::string> dropped;
  for (int k = 0; k <= Table::lastSlot; ++k) {
    if (writeTable_[k].state != SlotState::kInUse) continue;
    DropSlot(writeTable_[k]);
    dropped.push_back(writeTable_[k].fileName);
  }
  return dropped;
}

}  // namespace qorvex
