// The table of open files that the line reader and the line writer each keep:
// 11 slots, looked up by the file name exactly as the caller spelled it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/file_status.h"

namespace qorvex {

enum class SlotState { kFree = 0, kInUse = 1, kFinished = 2 };

template <typename File>
struct Slot {
  std::string fileName;          // as the caller gave it; kept by a reset
  std::unique_ptr<File> handle;  // the open file; null once it is closed
  SlotState state = SlotState::kFree;
};

// Closes the slot's file and leaves the slot in state `after`, keeping its
// name: kFree, or kFinished for the removal step. Answers how the close went.
// The one way both channels close a slot.
template <typename File>
FileStatus CloseSlot(Slot<File>& slot, SlotState after) {
  FileStatus closed = slot.handle->Close();
  slot.handle.reset();
  slot.state = after;
  return closed;
}

template <typename File>
class SlotTable {
 public:
  static constexpr int lastSlot = 10;
  static constexpr int kNoSlot = -1;

  // The first slot, in order 0 to lastSlot, that holds `fileName` or is free;
  // kNoSlot when every slot is in use for other names.
  int FindSlot(const std::string& fileName) const {
    for (int k = 0; k <= lastSlot; ++k) {
      if (slots_[k].fileName == fileName || slots_[k].state == SlotState::kFree) return k;
    }
    return kNoSlot;
  }

  // Removes each finished slot: later slots move one place toward the front,
  // keeping their open files, and the last slot is cleared.
  void RemoveFinished() {
    for (int k = 0; k <= lastSlot; ++k) {
      if (slots_[k].state != SlotState::kFinished) continue;
      for (int j = k; j < lastSlot; ++j) slots_[j] = std::move(slots_[j + 1]);
      slots_[lastSlot] = Slot<File>{};
    }
  }

  // Closes the file of `slot`, one of this table's, and removes the slot.
  FileStatus CloseAndRemove(Slot<File>& slot) {
    FileStatus closed = CloseSlot(slot, SlotState::kFinished);
    RemoveFinished();
    return closed;
  }

  Slot<File>& operator[](int k) { return slots_[k]; }
  const Slot<File>& operator[](int k) const { return slots_[k]; }

 private:
  std::array<Slot<File>, lastSlot + 1> slots_;
};

}  // namespace qorvex
