// A ProfileStore that records every call as the helpers made it (file,
// section, key and value spellings, null pointers, the buffer it was handed)
// and answers reads with a prepared buffer content.
#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile_store.h"

namespace qorvex {

class RecordingProfileStore : public ProfileStore {
 public:
  struct Call {
    std::string file, section;
    std::optional<std::string> key, value;  // nullopt: a null pointer
    std::string fallback;
    std::string bufferOnEntry;  // reads only
    int size = 0;
  };

  static constexpr char kWindowsProfile[] = "<win.ini>";

  void ReadString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& fallback, char* buffer, int size) override {
    Call call;
    call.file = file;
    call.section = section;
    call.key = key;
    call.fallback = fallback;
    call.bufferOnEntry.assign(buffer, size);
    call.size = size;
    calls.push_back(call);
    std::memcpy(buffer, answer.data(), std::min<std::size_t>(answer.size(), size));
  }
  void WriteString(const std::string& file, const std::string& section, const std::string* key,
                   const std::string* value) override {
    Call call;
    call.file = file;
    call.section = section;
    if (key) call.key = *key;
    if (value) call.value = *value;
    calls.push_back(call);
  }
  void ReadWindowsString(const std::string& section, const std::string& key,
                         const std::string& fallback, char* buffer, int size) override {
    ReadString(kWindowsProfile, section, key, fallback, buffer, size);
  }

  std::vector<Call> calls;
  // What a read puts into the buffer; the NUL ends the text the caller gets.
  std::string answer = std::string("stored\0tail", 11);
};

}  // namespace qorvex
