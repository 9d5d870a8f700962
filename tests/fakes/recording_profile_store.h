// A ProfileStore that records every call as the helpers made it (which call,
// file, section, key and value spellings) and answers reads with a prepared
// value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/profile_store.h"

namespace qorvex {

class RecordingProfileStore : public ProfileStore {
 public:
  enum class Kind { kRead, kWrite, kRemoveKey, kRemoveSection };
  struct Call {
    Kind kind;
    std::string file, section;
    std::optional<std::string> key, value;  // nullopt: the call has none
  };

  static constexpr char kWindowsProfile[] = "<win.ini>";

  std::optional<std::string> Read(const std::string& file, const std::string& section,
                                  const std::string& key) override {
    calls.push_back({Kind::kRead, file, section, key, std::nullopt});
    return answer;
  }
  void Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override {
    calls.push_back({Kind::kWrite, file, section, key, value});
  }
  void RemoveKey(const std::string& file, const std::string& section,
                 const std::string& key) override {
    calls.push_back({Kind::kRemoveKey, file, section, key, std::nullopt});
  }
  void RemoveSection(const std::string& file, const std::string& section) override {
    calls.push_back({Kind::kRemoveSection, file, section, std::nullopt, std::nullopt});
  }
  std::optional<std::string> ReadWindowsProfile(const std::string& section,
                                                const std::string& key) override {
    return Read(kWindowsProfile, section, key);
  }

  std::vector<Call> calls;
  // What a read finds; a NUL in it ends the text that reaches the caller.
  std::optional<std::string> answer = std::string("stored\0tail", 11);
};

}  // namespace qorvex
