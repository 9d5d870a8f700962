#include "posix/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include "posix/config_directory.h"
#include "posix/descriptor.h"
#include "posix/encoding.h"
#include "posix/errors.h"
#include "posix/executable_directory.h"
#include "posix/folded_names.h"
#include "posix/path_at.h"
#include "posix/replacement_file.h"
#include "text/cp932_bytes.h"
#include "text/dos_names.h"
#include "text/wildcard.h"

namespace qorvex {
namespace {

bool PathExists(const std::string& path) {
  struct stat st;
  return StatAt(path, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// stat() of the file `name` leads to. A name spelled as the disk has it (the
// common case) takes one call; only a failure looks the name up as
// ResolveNative does, which gives the same answer where the spelling exists.
bool StatFile(const std::string& name, struct stat* st) {
  const std::string spelled = NativeSpelling(name);
  if (StatAt(spelled, st) == 0) return true;
  const std::string resolved = ResolveNative(name);
  return resolved != spelled && StatAt(resolved, st) == 0;
}

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, std::string name, off_t size) : file_(fd, std::move(name)), size_(size) {}
  FileStatus Read(char* buffer, std::size_t size, std::size_t* got) override {
    *got = 0;
    if (atEnd_) return {};
    for (;;) {
      ssize_t n = ::read(file_.fd(), buffer, size);
      if (n >= 0) {
        *got = static_cast<std::size_t>(n);
        position_ += n;
        // A short read that ends where the file ended when it was opened is
        // its end: the read that would say so is spared (a small module takes
        // one). Bytes added after it are missed as they would be one read later.
        atEnd_ = n == 0 || (*got < size && position_ == size_);
        return {};
      }
      if (errno == EAGAIN && ClearNonBlocking()) continue;
      if (errno != EINTR) return file_.Failed(errno);
    }
  }
  FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                    std::size_t* got) override {
    *got = 0;
    for (;;) {
      const ssize_t n = ::pread(file_.fd(), buffer, size, static_cast<off_t>(offset));
      if (n >= 0) {
        *got = static_cast<std::size_t>(n);
        return {};
      }
      if (errno == EAGAIN && ClearNonBlocking()) continue;
      if (errno != EINTR) return file_.Failed(errno);
    }
  }
  FileStatus Examine(FileVersion* version) override {
    struct stat st {};
    if (fstat(file_.fd(), &st) != 0) return file_.Failed(errno);
    version->identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    version->size = static_cast<std::uint64_t>(st.st_size);
    // Not the status change time: the rename of another file over the name
    // changes that of this one (its link count), not a byte of it.
    version->modified =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return {};
  }
  FileStatus Close() override { return file_.Close(); }

 private:
  bool ClearNonBlocking() {
    const int flags = fcntl(file_.fd(), F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK) &&
           fcntl(file_.fd(), F_SETFL, flags & ~O_NONBLOCK) == 0;
  }

  Descriptor file_;
  off_t size_;  // at the open
  off_t position_ = 0;
  bool atEnd_ = false;
};

// `name` without its drive prefix and with '/' for each backslash that
// separates directories. In CP932 text 0x5C is also a common second byte of a
// double-byte character; in UTF-8 it never is.
std::string SlashSeparated(const std::string& name, bool cp932) {
  std::string path = name;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    path.erase(0, 2);
  }
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (cp932 && IsCp932LeadByte(static_cast<unsigned char>(path[i]))) {
      ++i;
    } else if (path[i] == '\\') {
      path[i] = '/';
    }
  }
  return path;
}

}  // namespace

std::string NativeSpelling(const std::string& name) {
  return NativeFromName(SlashSeparated(name, true));
}

std::string ResolveNative(const std::string& name) {
  std::string spelled = NativeSpelling(name);
  if (PathExists(spelled)) return spelled;
  // The name's bytes as they stand, for a project file saved in UTF-8.
  if (const std::string raw = SlashSeparated(name, false); PathExists(raw)) return raw;

  // Built in place, a component at a time: a name of many parts (a project
  // line of 400,000 ".\\") costs its length, not its length squared.
  std::string resolved = spelled.starts_with('/') ? "/" : "";
  std::size_t pos = resolved.size();
  while (pos <= spelled.size()) {
    std::size_t slash = spelled.find('/', pos);
    if (slash == std::string::npos) slash = spelled.size();
    const std::string_view component(spelled.data() + pos, slash - pos);
    const std::size_t start = resolved.size();
    resolved.append(component);
    if (!component.empty() && component != "." && component != ".." && !PathExists(resolved)) {
      const std::string found = FindFolded(resolved.substr(0, start), std::string(component));
      if (found.empty()) return resolved.append(spelled, slash);
      resolved.replace(start, std::string::npos, found);
    }
    if (slash == spelled.size()) break;
    resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

namespace {

enum class EntryKind { kRegularFile, kOther, kUnknown };

// What the entry of the open directory `d` is, following a link; the type
// the directory gives spares a stat() where it is told. kUnknown when it
// cannot be examined (the directory may be read but not searched); a link
// that leads nowhere, or an entry gone since it was read, is kOther.
EntryKind KindOfEntry(DIR* d, const dirent& e) {
  if (e.d_type == DT_REG) return EntryKind::kRegularFile;
  if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return EntryKind::kOther;
  struct stat st;
  if (fstatat(dirfd(d), e.d_name, &st, 0) == 0) {
    return S_ISREG(st.st_mode) ? EntryKind::kRegularFile : EntryKind::kOther;
  }
  return errno == ENOENT ? EntryKind::kOther : EntryKind::kUnknown;
}

// Calls `each` with every entry of the directory `native` but "." and "..";
// `each` answers 0 to go on, else an errno value that ends the reading.
// Answers 0, or the errno of what failed: the opening, the examination
// (fdopendir's fstat), a reading, or `each`.
template <typename Each>
int ForEachEntry(const std::string& native, Each each) {
  DIR* d = OpenDirectory(native);
  if (d == nullptr) return errno;
  int err = 0;
  for (;;) {
    errno = 0;
    const dirent* e = readdir(d);
    if (e == nullptr) {
      err = errno;
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if ((err = each(d, *e)) != 0) break;
  }
  closedir(d);
  return err;
}

// Whether `path` is a directory itself, not a link to one: only then does
// "path/.." lead where the path without both parts leads.
bool IsPlainDirectory(const std::string& path) {
  struct stat st;
  return StatAt(path.empty() ? "." : path, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// `native` without empty and "." parts, and with "x/.." left out where x is a
// plain directory, so that the path still leads to the same file.
std::string TidyPath(const std::string& native) {
  std::string tidy = native.starts_with('/') ? "/" : "";
  const std::size_t rootLength = tidy.size();
  std::vector<std::size_t> partStarts;  // where each part kept begins in `tidy`
  for (std::size_t pos = 0; pos <= native.size();) {
    std::size_t slash = native.find('/', pos);
    if (slash == std::string::npos) slash = native.size();
    const std::string part = native.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !partStarts.empty() &&
        tidy.compare(partStarts.back(), std::string::npos, "..") != 0 && IsPlainDirectory(tidy)) {
      tidy.erase(partStarts.back() > rootLength ? partStarts.back() - 1 : rootLength);
      partStarts.pop_back();
      continue;
    }
    if (tidy.size() > rootLength) tidy += '/';
    partStarts.push_back(tidy.size());
    tidy += part;
  }
  return tidy;
}

}  // namespace

std::string PosixFileSystem::ProgramDirectory() { return NameFromNative(ExecutableDirectory()); }

std::string PosixFileSystem::UserSettingsDirectory() {
  return NameFromNative(QorvexConfigDirectory());
}

// access() asks as the system would on creating: a read-only mount says no
// even to root, who passes over the permission bits.
bool PosixFileSystem::CanCreateFilesIn(const std::string& directory) {
  return AccessAt(ResolveNative(directory), W_OK | X_OK) == 0;
}

// Ownership alone would leave root's /usr/bin to root; the trees that hold
// the system's programs are the system's whoever owns them. The path is
// resolved first, so /bin on a merged /usr is /usr/bin.
bool PosixFileSystem::IsSystemLocation(const std::string& directory) {
  std::unique_ptr<char, decltype(&free)> real(realpath(ResolveNative(directory).c_str(), nullptr),
                                              &free);
  if (real == nullptr) return false;
  const std::string path = real.get();
  for (const std::string tree : {"/usr", "/bin", "/sbin"}) {
    if (path == tree || path.starts_with(tree + '/')) return true;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && st.st_uid != geteuid();
}

FileStatus PosixFileSystem::CreateDirectories(const std::string& directory) {
  const std::string native = ResolveNative(directory);
  // Each missing level in turn, from the top; 0700 as the XDG rules ask for
  // a configuration directory that the program creates.
  for (std::size_t slash = native.find('/', 1);; slash = native.find('/', slash + 1)) {
    const std::string level = native.substr(0, slash);
    if (!level.empty() && mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
      return SystemFailure(directory, level, errno);
    }
    if (slash == std::string::npos) break;
  }
  struct stat st;
  if (stat(native.c_str(), &st) != 0) return SystemFailure(directory, native, errno);
  if (!S_ISDIR(st.st_mode)) return SystemFailure(directory, native, ENOTDIR);
  return {};
}

FileStatus PosixFileSystem::MatchingFiles(const std::string& pattern,
                                          std::vector<std::string>* names) {
  names->clear();
  const std::size_t separator = LastSeparator(pattern);
  const std::string wildcard =
      separator == std::string::npos ? pattern : pattern.substr(separator + 1);
  // Kept with its separator, so that the root stays the root.
  const std::string directory =
      separator == std::string::npos ? "" : ResolveNative(pattern.substr(0, separator + 1));
  // (native, name) of each entry whose name matches, so that the modules
  // beside the projects cost no stat().
  std::vector<std::pair<std::string, std::string>> found;
  const int err = ForEachEntry(directory, [&](DIR* d, const dirent& e) {
    std::string name = NameFromNative(e.d_name);
    if (WildcardMatch(wildcard, name) && KindOfEntry(d, e) != EntryKind::kOther) {
      found.emplace_back(e.d_name, std::move(name));
    }
    return 0;
  });
  if (err != 0) {
    return SystemFailure(PatternDirectory(pattern), directory.empty() ? "." : directory, err);
  }
  std::sort(found.begin(), found.end());
  for (auto& entry : found) names->push_back(std::move(entry.second));
  return {};
}

std::string PosixFileSystem::ShownName(const std::string& name) { return ShownText(name); }

FileStatus PosixFileSystem::Subdirectories(const std::string& directory,
                                           std::vector<std::string>* names) {
  const std::string native = ResolveNative(directory);
  std::vector<std::string> natives;
  const int err = ForEachEntry(native, [&](DIR* d, const dirent& e) {
    // The entry itself, not what a link leads to: a link to a directory
    // above would make the walk go round for ever.
    struct stat st;
    if (fstatat(dirfd(d), e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Gone since it was read: nothing is missed.
      return errno == ENOENT ? 0 : errno;
    }
    if (S_ISDIR(st.st_mode)) natives.emplace_back(e.d_name);
    return 0;
  });
  if (err != 0) return SystemFailure(directory, native, err);
  std::sort(natives.begin(), natives.end());
  names->clear();
  for (const std::string& n : natives) names->push_back(NameFromNative(n));
  return {};
}

std::string PosixFileSystem::DirectoryIdentity(const std::string& name) {
  struct stat st;
  if (!StatFile(name, &st) || !S_ISDIR(st.st_mode)) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

std::string PosixFileSystem::ActualPath(const std::string& name) {
  const std::string native = ResolveNative(name);
  struct stat st;
  if (StatAt(native, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return NameFromNative(TidyPath(native));
}

bool PosixFileSystem::Exists(const std::string& name) {
  struct stat st;
  return StatFile(name, &st) && S_ISREG(st.st_mode);
}

std::string PosixFileSystem::FileIdentity(const std::string& name) {
  struct stat st;
  if (!StatFile(name, &st) || !S_ISREG(st.st_mode)) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

FileStatus PosixFileSystem::OpenForReading(const std::string& name,
                                           std::unique_ptr<InputFile>* file) {
  // Without O_NONBLOCK a FIFO would block the open itself; without O_NOCTTY
  // a terminal could become the controlling one.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  // As StatFile: the spelling first, the letter-case lookup only if it fails.
  std::string native = NativeSpelling(name);
  int fd = OpenAt(native, kFlags);
  if (fd < 0) {
    const int err = errno;
    if (std::string resolved = ResolveNative(name); resolved != native) {
      native = std::move(resolved);
      fd = OpenAt(native, kFlags);
    } else {
      errno = err;
    }
  }
  if (fd < 0) return SystemFailure(name, native, errno);
  // Only regular files are text files: a device such as /dev/zero would give
  // one endless line, and a FIFO could wait forever.
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return SystemFailure(name, native, err);
  }
  if (!S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return FileStatus::Failure(name, kErrPathFileAccess, SystemReason(err));
  }
  *file = std::make_unique<PosixInputFile>(fd, name, st.st_size);
  return {};
}

bool PosixFileSystem::IsSpecialEntry(const std::string& name) {
  struct stat st;
  return StatAt(ResolveNative(name), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode);
}

FileStatus PosixFileSystem::CreateReplacement(const std::string& name,
                                              std::unique_ptr<OutputFile>* file) {
  const std::string native = ResolveNative(name);
  // A file the user may not write stays as it is, as it would if it were
  // emptied in place.
  if (FileStatus refused = RefuseUnwritable(name, native); !refused.ok()) return refused;
  return CreateReplacementFile(name, native, SyncFirst::kNo, file, closer_);
}

FileStatus PosixFileSystem::ReplaceContents(const std::string& name, const std::string& contents) {
  std::string native = ResolveNative(name);
  // Replace the file a link points to, not the link.
  char real[PATH_MAX];
  if (realpath(native.c_str(), real) != nullptr) native = real;
  // Through a link to a device the rename would replace the device itself.
  struct stat st;
  if (stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return FileStatus::Failure(name, kErrPathFileAccess, SystemReason(EINVAL));
  }
  std::unique_ptr<OutputFile> file;
  FileStatus status = CreateReplacementFile(name, native, SyncFirst::kYes, &file);
  if (status.ok()) status = file->Write(contents.data(), contents.size());
  if (status.ok()) status = file->Close();
  // As leveldb does after renaming its manifest: the new name is on the disk
  // only once its directory is, and until then a power failure could bring
  // back the old settings. The file is in place by now, so a directory that
  // cannot be synced is no failure of the replacement.
  if (status.ok()) SyncDirectoryOf(native);
  return status;
}

}  // namespace qorvex
