#include "formats/file_sink.h"

#include "channels/program_end.h"
#include "platform/file_system.h"

namespace qorvex {
namespace {

// As much as the line writer gathers for a listing.
constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

void FileSink::Write(std::string_view bytes) {
  if (!failure_.ok()) throw StreamLost{};
  if (held_.size() + bytes.size() < kBlock) {
    held_.append(bytes);
    return;
  }
  Flush();
  // A piece as large as a block is not copied first.
  if (bytes.size() >= kBlock) {
    Hand(bytes);
  } else {
    held_.assign(bytes);
  }
}

void FileSink::Flush() {
  if (!failure_.ok()) throw StreamLost{};
  if (held_.empty()) return;
  Hand(held_);
  held_.clear();
}

void FileSink::Hand(std::string_view bytes) {
  failure_ = file_.Write(bytes.data(), bytes.size());
  if (!failure_.ok()) throw StreamLost{};
}

}  // namespace qorvex
