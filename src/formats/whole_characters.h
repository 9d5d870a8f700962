// The pieces of a line as whole CP932 characters: a double-byte character
// may be split between two pieces the scan hands over.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "text/cp932_bytes.h"

namespace qorvex {

class WholeCharacters {
 public:
  // `bytes` after what was held back, without a last lead byte whose second
  // byte may come in the next piece.
  std::string Take(std::string_view bytes) {
    std::string text = std::move(held_);
    text.append(bytes);
    held_.clear();
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Cp932CharLength(text, pos)) last = pos;
    if (!text.empty() && last + 1 == text.size() &&
        IsCp932LeadByte(static_cast<unsigned char>(text.back()))) {
      held_ = text.back();
      text.pop_back();
    }
    return text;
  }
  // At the line's end: the lead byte held back, a broken character of its
  // own, if any; ready for the next line.
  std::string Rest() { return std::exchange(held_, {}); }

 private:
  std::string held_;
};

}  // namespace qorvex
