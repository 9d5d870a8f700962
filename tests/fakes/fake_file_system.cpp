/*
 * Keeps a whole file system in memory for tests. Entries lie under folded keys: one with contents
 * is a file, one without is a directory or a special entry. Opened inputs share the bytes with the
 * entry, while an output gathers its bytes in a buffer of its own that Commit puts under the name
 * on Close; abandoning it leaves the old entry alone. The opening methods raise the count of
 * handles, and each handle reports its closing once. Public methods call each other while holding
 * the mutex, so it has to be one that the same thread may lock again.
 */
#include "fakes/fake_file_system.h"

#include <algorithm>
#include <cstring>

#include "text/cp932_bytes.h"
#include "text/dos_names.h"
#include "text/wildcard.h"

namespace qorvex {
namespace {

// What both kinds of fake file hold: the shared bytes and the open handle.
class FakeHandle {
 public:
  using FileData = FakeFileSystem::FileData;
  FakeHandle(FakeFileSystem* fs, std::shared_ptr<FileData> data)
      : fs_(fs), data_(std::move(data)) {}
  ~FakeHandle() { Close(); }
  FileStatus Close() {
    // The destructor calls Close again after an explicit one; open_ keeps the handle from being
    // counted as closed twice.
    if (open_) fs_->HandleClosed();
    open_ = false;
    return {};
  }
  std::string& data() { return data_->bytes; }
  const std::shared_ptr<FileData>& shared() const { return data_; }

 private:
  FakeFileSystem* fs_;
  std::shared_ptr<FileData> data_;
  bool open_ = true;
};

class FakeInput : public InputFile {
 public:
  FakeInput(FakeFileSystem* fs, std::shared_ptr<FakeHandle::FileData> data)
      : fs_(fs), handle_(fs, std::move(data)) {}
  FileStatus Read(char* buffer, std::size_t size, std::size_t* got) override {
    // Reaching the end is a success with *got at 0, which leaves the position where it is.
    ReadAt(pos_, buffer, size, got);
    pos_ += *got;
    return {};
  }
  FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                    std::size_t* got) override {
    // RewriteFile changes the bytes in place, perhaps on another thread.
    const auto lock = fs_->Lock();
    const std::string& data = handle_.data();
    // An offset past the end is held to the size: offset 10 in 4 bytes gives from 4 and n 0, a
    // success with nothing read. Comparing in 64 bits before the cast keeps a large offset from
    // being cut short where size_t is narrower.
    const std::size_t from = static_cast<std::size_t>(std::min<std::uint64_t>(offset, data.size()));
    const std::size_t n = std::min(size, data.size() - from);
    if (n > 0) std::memcpy(buffer, data.data() + from, n);
    *got = n;
    return {};
  }
  FileStatus Examine(FileVersion* version) override {
    const auto lock = fs_->Lock();
    const FakeHandle::FileData& file = *handle_.shared();
    // The address of the bytes serves as identity: the open handle keeps it from being reused,
    // RewriteFile leaves it as it is, and a replacement brings another.
    version->identity = std::to_string(reinterpret_cast<std::uintptr_t>(&file));
    version->size = file.bytes.size();
    // A count of rewrites instead of a time, so that a rewrite of equal length still shows as a
    // change.
    version->modified = file.rewrites;
    return {};
  }
  FileStatus Close() override { return handle_.Close(); }

 private:
  FakeFileSystem* fs_;
  FakeHandle handle_;
  std::size_t pos_ = 0;
};

// A new file: its bytes are a buffer of their own until the close puts them
// in place of the name.
class FakeOutput : public OutputFile {
 public:
  FakeOutput(FakeFileSystem* fs, std::string name)
      : fs_(fs), name_(std::move(name)), handle_(fs, std::make_shared<FakeHandle::FileData>()) {}
  ~FakeOutput() override { Abandon(); }
  // Over what is there after a rewind, as a real file is written, so that a
  // close that forgot the cut would show the tail.
  FileStatus Write(const char* data, std::size_t size) override {
    std::string& bytes = handle_.data();
    // position_ is never beyond the bytes, so the difference cannot wrap. At position 4 of
    // "abcdef" a write of "XYZ" replaces the 2 bytes left and grows the buffer to "abcdXYZ".
    const std::size_t over = std::min(size, bytes.size() - position_);
    bytes.replace(position_, over, data, size);
    position_ += size;
    return {};
  }
  FileStatus Rewind() override {
    position_ = 0;
    return {};
  }
  FileStatus Close() override {
    // Whichever of Close and Abandon comes first settles the file; a later call of either does
    // nothing, the destructor's included.
    if (done_) return {};
    done_ = true;
    // Cuts what an earlier, longer pass left behind: after "abcdef", a rewind and "xy", the buffer
    // holds "xycdef" and only "xy" is kept.
    handle_.data().resize(position_);
    handle_.Close();
    fs_->Commit(name_, handle_.shared());
    return {};
  }
  void Abandon() override {
    if (done_) return;
    done_ = true;
    handle_.Close();
    fs_->ReplacementDropped();
  }

 private:
  FakeFileSystem* fs_;
  std::string name_;
  FakeHandle handle_;
  std::size_t position_ = 0;
  bool done_ = false;
};

}  // namespace

// "." parts are left out and "x\\.." folded, as a real file system resolves
// them (the fake has no links that would make them mean more).
std::string FakeFileSystem::Key(const std::string& name) {
  // Both separators and both letter cases lead to one key: "a/./sub\\../M.BAS" becomes "a\\M.BAS"
  // with its letters folded.
  std::string folded;
  for (char c : name) folded += (c == '/') ? '\\' : FoldAscii(c);
  std::vector<std::string> parts;
  // Runs up to and including the size, so that a name ending in a separator yields an empty last
  // part and keeps that separator in its key.
  for (std::size_t pos = 0; pos <= folded.size();) {
    std::size_t end = folded.find('\\', pos);
    if (end == std::string::npos) end = folded.size();
    std::string part = folded.substr(pos, end - pos);
    pos = end + 1;
    // A name that is just "." keeps its part, as the key of the current directory.
    if (part == "." && folded.size() > 1) continue;
    // ".." stays where there is nothing to fold it into: at the start, after an empty part such as
    // the one before a leading separator, after another ".." and after a drive like "c:".
    if (part == ".." && !parts.empty() && !parts.back().empty() && parts.back() != ".." &&
        !parts.back().ends_with(':')) {
      parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) key += (i == 0 ? "" : "\\") + parts[i];
  return key;
}

namespace {

// The directory part of a key, without the separators that end it; "" for the
// current directory, the root or a drive, which always exist.
std::string DirectoryKey(const std::string& key, std::size_t end) {
  std::size_t size = key.rfind('\\', end);
  if (size == std::string::npos) return {};
  while (size > 0 && key[size - 1] == '\\') --size;
  // "c:\\x" leaves "c:", which counts as a drive and gives "", as a name in the root does.
  const bool drive = size == 2 && key[1] == ':';
  return drive ? std::string() : key.substr(0, size);
}

}  // namespace

void FakeFileSystem::AddParents(const std::string& name) {
  const std::string key = Key(name);
  // Climbs outwards from the innermost directory: "a\\b\\f" enters "a\\b", then "a", and stops at
  // "".
  for (std::size_t end = key.size(); !key.empty();) {
    const std::string dir = DirectoryKey(key, end);
    if (dir.empty()) return;
    // A directory already entered keeps its spelling. A new one's is cut from the name by the
    // key's length, which needs a name free of "." and ".." parts.
    entries_.try_emplace(dir, Entry{name.substr(0, dir.size()), nullptr});
    end = dir.size() - 1;
  }
}

FileStatus FakeFileSystem::CheckDirectory(const std::string& name) const {
  const std::string key = Key(name);
  const std::string dir = DirectoryKey(key, std::string::npos);
  if (dir.empty()) return {};
  auto it = entries_.find(dir);
  if (it != entries_.end() && !it->second.contents) return {};
  return FileStatus::Failure(name, kErrPathNotFound, "path not found");
}

int FakeFileSystem::DeniedError(const std::string& name) const {
  // The name itself, then each directory that leads to it.
  std::string key = Key(name);
  // For "a\\sub\\f" this tries "a\\sub\\f", "a\\sub" and "a" and returns the first error found, or
  // 0 when none of them is denied.
  for (;;) {
    if (auto it = denied_.find(key); it != denied_.end()) return it->second;
    const std::size_t separator = key.rfind('\\');
    if (separator == std::string::npos || separator == 0) return 0;
    key.resize(separator);
  }
}

void FakeFileSystem::AddFile(const std::string& name, std::string contents) {
  const std::lock_guard lock(mutex_);
  AddParents(name);
  Entry& e = entries_[Key(name)];
  // An entry that is already there keeps its first spelling, whatever case the new name uses.
  if (e.spelling.empty()) e.spelling = name;
  e.contents = std::make_shared<FileData>(FileData{std::move(contents)});
}

void FakeFileSystem::RewriteFile(const std::string& name, std::string contents) {
  const std::lock_guard lock(mutex_);
  // The name must already be a file: at() throws for a missing one. Changing the shared bytes in
  // place lets open readers see the new contents, which AddFile and Commit do not.
  const std::shared_ptr<FileData>& data = entries_.at(Key(name)).contents;
  data->bytes = std::move(contents);
  ++data->rewrites;
}

void FakeFileSystem::AddDirectory(const std::string& name) {
  const std::lock_guard lock(mutex_);
  AddParents(name);
  // Takes the place of an entry already there, so a file of this name turns into a directory.
  entries_[Key(name)] = {name, nullptr};
}

void FakeFileSystem::AddSpecial(const std::string& name) {
  const std::lock_guard lock(mutex_);
  entries_[Key(name)] = {name, nullptr, true};
}

bool FakeFileSystem::HasSpecial(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(Key(name));
  return it != entries_.end() && it->second.special;
}

void FakeFileSystem::RemoveFile(const std::string& name) {
  const std::lock_guard lock(mutex_);
  entries_.erase(Key(name));
}

bool FakeFileSystem::HasFile(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(Key(name));
  return it != entries_.end() && it->second.contents;
}

std::string FakeFileSystem::Contents(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(Key(name));
  // A missing file and an empty one both give ""; HasFile tells them apart.
  return (it != entries_.end() && it->second.contents) ? it->second.contents->bytes : std::string();
}

namespace {

// The key of a directory as a prefix of its entries' keys: "" for the current
// directory, else the key with one separator at its end.
std::string DirectoryPrefix(std::string key) {
  while (key.starts_with(".\\")) key.erase(0, 2);
  if (key == ".") key.clear();
  while (!key.empty() && key.back() == '\\') key.pop_back();
  // The separator at the end keeps "a" from matching the entries of "ab".
  return key.empty() ? key : key + '\\';
}

}  // namespace

FileStatus FakeFileSystem::MatchingFiles(const std::string& pattern,
                                         std::vector<std::string>* names) {
  const std::lock_guard lock(mutex_);
  names->clear();
  const std::string key = Key(pattern);
  const std::size_t separator = key.rfind('\\');
  const std::string prefix =
      separator == std::string::npos ? "" : DirectoryPrefix(key.substr(0, separator));
  for (const auto& [unlisted, errorNumber] : unlisted_) {
    // Compared as prefixes, so that "." and a pattern without a directory, which both give "",
    // mean the same directory.
    if (DirectoryPrefix(unlisted) == prefix) {
      return FileStatus::Failure(PatternDirectory(pattern), errorNumber, "read error");
    }
  }
  if (separator != std::string::npos && DirectoryIdentity(PatternDirectory(pattern)).empty()) {
    return FileStatus::Failure(PatternDirectory(pattern), kErrPathNotFound, "path not found");
  }
  const std::string wildcard = pattern.substr(separator == std::string::npos ? 0 : separator + 1);
  for (const auto& [entryKey, entry] : entries_) {
    if (!entry.contents || !entryKey.starts_with(prefix)) continue;
    if (entryKey.find('\\', prefix.size()) != std::string::npos) continue;
    const std::string name = entry.spelling.substr(prefix.size());
    if (WildcardMatch(wildcard, name)) names->push_back(name);
  }
  std::sort(names->begin(), names->end());
  return {};
}

FileStatus FakeFileSystem::Subdirectories(const std::string& directory,
                                          std::vector<std::string>* names) {
  const std::lock_guard lock(mutex_);
  // Denial is looked up for this directory alone. unlisted_ is not asked, so a directory whose
  // files cannot be matched can still be walked.
  if (auto denied = denied_.find(Key(directory)); denied != denied_.end()) {
    return FileStatus::Failure(directory, denied->second, "access denied");
  }
  if (DirectoryIdentity(directory).empty()) {
    return FileStatus::Failure(directory, kErrPathNotFound, "no such directory");
  }
  const std::string prefix = DirectoryPrefix(Key(directory));
  std::set<std::string> found;
  for (const auto& [entryKey, entry] : entries_) {
    if (!entryKey.starts_with(prefix) || entryKey.size() == prefix.size()) continue;
    const std::size_t end = entryKey.find('\\', prefix.size());
    // Files below a directory make it one, as a directory entry does.
    if (end == std::string::npos && entry.contents) continue;
    // With the prefix "orders\\" of 7 characters, the entry "orders\\sub\\S.MAK" has its next
    // separator at 10, so 3 characters, "sub", are taken.
    const std::size_t length = (end == std::string::npos ? entryKey.size() : end) - prefix.size();
    found.insert(entry.spelling.substr(prefix.size(), length));
  }
  names->assign(found.begin(), found.end());
  return {};
}

// Different spellings of a directory give the same prefix, so equal results mean one directory;
// "\\" stands for the current one and "" for one that does not exist.
std::string FakeFileSystem::DirectoryIdentity(const std::string& name) {
  const std::lock_guard lock(mutex_);
  const std::string prefix = DirectoryPrefix(Key(name));
  if (prefix.empty()) return "\\";
  for (const auto& [entryKey, entry] : entries_) {
    if (entryKey.starts_with(prefix) || (!entry.contents && entryKey + '\\' == prefix)) {
      return prefix;
    }
  }
  return {};
}

bool FakeFileSystem::HasDirectory(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(Key(name));
  return it != entries_.end() && !it->second.contents && !it->second.special;
}

bool FakeFileSystem::CanCreateFilesIn(const std::string& directory) {
  const std::lock_guard lock(mutex_);
  return locked_.count(Key(directory)) == 0;
}

FileStatus FakeFileSystem::CreateDirectories(const std::string& directory) {
  const std::lock_guard lock(mutex_);
  if (HasFile(directory)) return FileStatus::Failure(directory, kErrPathFileAccess, "is a file");
  // AddDirectory would overwrite the entry and its spelling, so it is called just for a new
  // directory; it enters the missing ones above as well.
  if (!HasDirectory(directory)) AddDirectory(directory);
  return {};
}

FileStatus FakeFileSystem::CheckNotLocked(const std::string& name) const {
  const std::string key = Key(name);
  const std::size_t separator = key.rfind('\\');
  const std::string directory = separator == std::string::npos ? "" : key.substr(0, separator);
  if (locked_.count(directory) == 0) return {};
  return FileStatus::Failure(name, kErrPermissionDenied, "read-only directory");
}

std::string FakeFileSystem::ActualPath(const std::string& name) {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(Key(name));
  if (it == entries_.end() || !it->second.contents) return {};
  std::vector<std::string> parts;
  // The path is built from the entry's spelling and not from the name asked for: "ORDERS/s.mak"
  // gives "orders/S.MAK" if the file was added so.
  const std::string& spelling = it->second.spelling;
  for (std::size_t pos = 0; pos <= spelling.size();) {
    std::size_t end = spelling.find_first_of("\\/", pos);
    if (end == std::string::npos) end = spelling.size();
    const std::string part = spelling.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

bool FakeFileSystem::Exists(const std::string& name) {
  const std::lock_guard lock(mutex_);
  return HasFile(name);
}

std::string FakeFileSystem::FileIdentity(const std::string& name) {
  const std::lock_guard lock(mutex_);
  return HasFile(name) ? Key(name) : std::string();
}

FileStatus FakeFileSystem::OpenForReading(const std::string& name,
                                          std::unique_ptr<InputFile>* file) {
  const std::lock_guard lock(mutex_);
  // Asked before existence, so a missing file in a denied directory is reported as denied.
  if (const int denied = DeniedError(name))
    return FileStatus::Failure(name, denied, "access denied");
  if (FileStatus s = CheckDirectory(name); !s.ok()) return s;
  auto it = entries_.find(Key(name));
  if (it == entries_.end()) {
    return FileStatus::Failure(name, kErrFileNotFound, "no such file");
  }
  if (!it->second.contents) {
    return FileStatus::Failure(name, kErrPathFileAccess,
                               it->second.special ? "not a regular file" : "is a directory");
  }
  ++openHandles_;
  *file = std::make_unique<FakeInput>(this, it->second.contents);
  return {};
}

bool FakeFileSystem::IsSpecialEntry(const std::string& name) {
  const std::lock_guard lock(mutex_);
  auto it = entries_.find(Key(name));
  // True for a plain directory entry too, unlike HasSpecial.
  return it != entries_.end() && !it->second.contents;
}

FileStatus FakeFileSystem::CreateReplacement(const std::string& name,
                                             std::unique_ptr<OutputFile>* file) {
  const std::lock_guard lock(mutex_);
  FileStatus s = CheckNotLocked(name);
  if (s.ok()) s = CheckDirectory(name);
  if (!s.ok()) return s;
  if (HasDirectory(name)) return FileStatus::Failure(name, kErrPathFileAccess, "is a directory");
  // Recorded at creation, before it is known whether the file will be closed or abandoned; the
  // entry itself is untouched until Commit.
  created_.push_back(name);
  ++openHandles_;
  ++pending_;
  *file = std::make_unique<FakeOutput>(this, name);
  return {};
}

void FakeFileSystem::Commit(const std::string& name, std::shared_ptr<FileData> contents) {
  const std::lock_guard lock(mutex_);
  --pending_;
  Entry& e = entries_[Key(name)];
  if (e.spelling.empty()) e.spelling = name;
  // The entry leads to the new bytes; a reader that still holds the old
  // ones keeps them.
  e.contents = std::move(contents);
  // A special entry written over becomes an ordinary file.
  e.special = false;
}

FileStatus FakeFileSystem::ReplaceContents(const std::string& name, const std::string& contents) {
  const std::lock_guard lock(mutex_);
  FileStatus s = CheckNotLocked(name);
  if (s.ok()) s = CheckDirectory(name);
  if (!s.ok()) return s;
  if (HasDirectory(name)) return FileStatus::Failure(name, kErrPathFileAccess, "is a directory");
  // Takes effect at once, without a handle or a pending replacement, and gives the file new bytes
  // that open readers do not see.
  AddFile(name, contents);
  return {};
}

}  // namespace qorvex
