#include "win32/file_system.h"

#include <windows.h>

#include <shlobj.h>  // needs windows.h first

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "text/dos_names.h"
#include "text/new_file_name.h"
#include "text/wildcard.h"
#include "win32/encoding.h"
#include "win32/errors.h"
#include "win32/stop_signals.h"

namespace qorvex {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle closed exactly once.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      h_ = other.Release();
    }
    return *this;
  }

  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // Hands the handle to a new owner.
  HANDLE Release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }
  // The error of the close, ERROR_SUCCESS when it worked or was done before.
  DWORD Close() {
    if (!valid()) return ERROR_SUCCESS;
    const BOOL closed = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return closed ? ERROR_SUCCESS : GetLastError();
  }

 private:
  HANDLE h_;
};

// The UTF-16 name, or the failure of a name that CP932 cannot read.
FileStatus WideName(const std::string& name, std::wstring* wide) {
  std::optional<std::wstring> converted = SystemPath(name);
  if (!converted) return Win32Failure(name, ERROR_INVALID_NAME);
  *wide = std::move(*converted);
  return {};
}

// Opened only to look at, for any kind of file (directories too).
Handle OpenToInspect(const std::wstring& name) {
  return Handle(CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool IsDirectory(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file on a disk: not a device (NUL, COM1 ...), a pipe or a directory.
bool HoldsDiskFile(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDiskFile(const std::wstring& name) {
  Handle h = OpenToInspect(name);
  return h.valid() && HoldsDiskFile(h.get());
}

// Whether `name` leads to a device rather than a file: Windows spells the
// full path of a device name as \\.\NAME, and a name that opens anything
// but a disk file (a device Windows does not name so) is one too.
bool IsDeviceName(const std::wstring& name) {
  wchar_t full[MAX_PATH];
  const DWORD n = GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
  if (n > 0 && n < MAX_PATH && std::wstring_view(full, n).starts_with(L"\\\\.\\")) return true;
  Handle h = OpenToInspect(name);
  return h.valid() && !HoldsDiskFile(h.get()) && !IsDirectory(name);
}

// The failure for a handle that opened something other than a disk file; the
// number is the one POSIX gives a directory or a device.
FileStatus NotADiskFile(const std::string& name) {
  return FileStatus::Failure(name, kErrPathFileAccess, SystemReason(ERROR_NOT_SUPPORTED, name));
}

// Opening a directory as a file, or moving a file over one, is refused as
// access denied; it is a path that is no file, as on POSIX.
FileStatus OpenFailure(const std::string& name, const std::wstring& wide, DWORD error) {
  if (error == ERROR_ACCESS_DENIED && IsDirectory(wide)) {
    return FileStatus::Failure(name, kErrPathFileAccess, SystemReason(error, name));
  }
  return Win32Failure(name, error);
}

// The CP932 name of a directory entry: the long name where it has a CP932
// form, else the short name (given by the listing, or asked for); empty when
// neither has one.
std::string NameOfEntry(const WIN32_FIND_DATAW& entry) {
  if (std::optional<std::string> name = WideToCp932(entry.cFileName)) return *name;
  std::wstring shortName = entry.cAlternateFileName;
  if (shortName.empty()) {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetShortPathNameW(entry.cFileName, buffer, MAX_PATH);
    if (n > 0 && n < MAX_PATH) shortName.assign(buffer, n);
  }
  return WideToCp932(shortName).value_or(std::string());
}

// Every read names its offset: a read at an offset moves the file pointer of
// a handle opened for synchronous reads, so Read() keeps its own position
// and ReadAt() leaves it as it was.
class Win32InputFile : public InputFile {
 public:
  Win32InputFile(HANDLE h, std::string name) : file_(h), name_(std::move(name)) {}
  FileStatus Read(char* buffer, std::size_t size, std::size_t* got) override {
    FileStatus s = ReadAt(position_, buffer, size, got);
    position_ += *got;
    return s;
  }
  FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                    std::size_t* got) override {
    *got = 0;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(file_.get(), buffer, chunk, &n, &at)) {
      // A read at an offset says so at the end of the file.
      const DWORD error = GetLastError();
      return error == ERROR_HANDLE_EOF ? FileStatus() : Win32Failure(name_, error);
    }
    *got = n;
    return {};
  }
  FileStatus Examine(FileVersion* version) override {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file_.get(), &info)) return Win32Failure(name_, GetLastError());
    version->identity = std::to_string(info.dwVolumeSerialNumber) + ":" +
                        std::to_string(info.nFileIndexHigh) + ":" +
                        std::to_string(info.nFileIndexLow);
    version->size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    version->modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return {};
  }
  FileStatus Close() override {
    const DWORD error = file_.Close();
    return error == ERROR_SUCCESS ? FileStatus() : Win32Failure(name_, error);
  }

 private:
  Handle file_;
  std::string name_;
  std::uint64_t position_ = 0;
};

// Renames the open file `h` to `target` with POSIX semantics, which replace
// the name even while other programs hold the old file open sharing delete,
// as viewers, indexers and virus scanners do (Windows 10 1607 and later, on
// NTFS; Wine 8 answers ERROR_INVALID_PARAMETER).
DWORD RenameOpenFile(HANDLE h, const std::wstring& target) {
  // The class that Windows numbers 22; mingw-w64 declares it for no version
  // that _WIN32_WINNT can name.
  constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
  const DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes, '\0');
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->FileNameLength = nameBytes;
  std::memcpy(info->FileName, target.data(), nameBytes);
  const BOOL renamed =
      SetFileInformationByHandle(h, kFileRenameInfoEx, info, static_cast<DWORD>(buffer.size()));
  return renamed ? ERROR_SUCCESS : GetLastError();
}

// Whether the open file `h` is marked for deletion at its close.
bool DeletePending(HANDLE h) {
  FILE_STANDARD_INFO info;
  return GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) &&
         info.DeletePending;
}

// Writes the whole of the file `source` over the existing file `target` itself, for a
// target that no rename can replace while another program holds it open.
// The room is taken first, so that a full disk stops the copy before it has
// changed a byte; a failure of the disk half-way leaves a mixed file, which
// is why this comes only after every rename.
DWORD CopyInPlace(const std::wstring& source, const std::wstring& target, bool flush) {
  Handle fromFile(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!fromFile.valid()) return GetLastError();
  const HANDLE from = fromFile.get();
  Handle to(CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!to.valid()) return GetLastError();
  LARGE_INTEGER size, oldSize, start{};
  if (!GetFileSizeEx(from, &size) || !GetFileSizeEx(to.get(), &oldSize) ||
      (size.QuadPart > oldSize.QuadPart &&
       (!SetFilePointerEx(to.get(), size, nullptr, FILE_BEGIN) || !SetEndOfFile(to.get()))) ||
      !SetFilePointerEx(to.get(), start, nullptr, FILE_BEGIN)) {
    return GetLastError();
  }
  std::vector<char> chunk(1 << 16);
  for (;;) {
    DWORD got = 0, put = 0;
    if (!ReadFile(from, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
      return GetLastError();
    }
    if (got == 0) break;
    if (!WriteFile(to.get(), chunk.data(), got, &put, nullptr)) return GetLastError();
  }
  if (!SetEndOfFile(to.get()) || (flush && !FlushFileBuffers(to.get()))) return GetLastError();
  return to.Close();
}

// A new file beside `target` that a rename puts in its place when it is
// closed. It is open without FILE_SHARE_DELETE, so no other run can remove it
// while it is written.
class Win32ReplacementFile : public OutputFile {
 public:
  Win32ReplacementFile(HANDLE h, std::string name, std::wstring temp, std::wstring target,
                       bool flushFirst, const Catalogue& catalogue)
      : file_(h),
        name_(std::move(name)),
        temp_(std::move(temp)),
        target_(std::move(target)),
        flushFirst_(flushFirst),
        catalogue_(catalogue) {}
  ~Win32ReplacementFile() override { Abandon(); }

  FileStatus Write(const char* data, std::size_t size) override {
    while (size > 0) {
      DWORD n = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
      if (!WriteFile(file_.get(), data, chunk, &n, nullptr)) {
        return Win32Failure(name_, GetLastError());
      }
      data += n;
      size -= n;
      position_ += n;
      end_ = std::max(end_, position_);
    }
    return {};
  }

  // Only the pointer moves: a cut here would free the clusters that the
  // bytes written again are about to fill.
  FileStatus Rewind() override {
    const LARGE_INTEGER start{};
    if (!SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN)) {
      return Win32Failure(name_, GetLastError());
    }
    position_ = 0;
    return {};
  }

  // A rename with POSIX semantics, else a plain one, else (the target held
  // open by another program) a copy in place; when that too is refused, the
  // target is as it was.
  FileStatus Close() override {
    if (done_) return {};
    // A shorter pass after a rewind would otherwise end in the tail of the
    // longer one before it; the pointer stands where the last write ended.
    if (position_ < end_ && !SetEndOfFile(file_.get())) {
      const DWORD error = GetLastError();
      Abandon();
      return Win32Failure(name_, error);
    }
    done_ = true;
    DWORD error = ERROR_SUCCESS;
    if (flushFirst_ && !FlushFileBuffers(file_.get())) error = GetLastError();
    const std::unique_lock lock = NewFiles::Lock();
    // A new file that a stop marked for deletion is never renamed.
    if (error == ERROR_SUCCESS && DeletePending(file_.get())) error = ERROR_FILE_NOT_FOUND;
    if (error == ERROR_SUCCESS && RenameOpenFile(file_.get(), target_) == ERROR_SUCCESS) {
      const DWORD closed = file_.Close();
      NewFiles::Forget(temp_);
      return closed == ERROR_SUCCESS ? FileStatus() : Win32Failure(name_, closed);
    }
    const DWORD closed = file_.Close();
    NewFiles::Closed(temp_);
    if (error == ERROR_SUCCESS) error = closed;
    if (error == ERROR_SUCCESS &&
        !MoveFileExW(temp_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      error = GetLastError();
    }
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) {
      const DWORD copied = CopyInPlace(temp_, target_, flushFirst_);
      if (copied == ERROR_SUCCESS || copied == ERROR_SHARING_VIOLATION) error = copied;
    }
    // Gone after a rename; still there after a copy or a failure.
    DeleteFileW(temp_.c_str());
    NewFiles::Forget(temp_);
    if (error == ERROR_SUCCESS) return {};
    return error == ERROR_SHARING_VIOLATION ? HeldOpenFailure(name_, catalogue_)
                                            : Win32Failure(name_, error);
  }

  void Abandon() override {
    if (done_) return;
    done_ = true;
    const std::unique_lock lock = NewFiles::Lock();
    file_.Close();
    DeleteFileW(temp_.c_str());
    NewFiles::Forget(temp_);
  }

 private:
  Handle file_;
  std::string name_;
  std::wstring temp_;
  std::wstring target_;
  bool flushFirst_;
  const Catalogue& catalogue_;
  std::uint64_t position_ = 0;  // where the next write goes
  std::uint64_t end_ = 0;       // the furthest any write reached
  bool done_ = false;
};

// When the program started, taken as it is loaded.
const FILETIME kProgramStart = [] {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return now;
}();

// What runs that were killed left in `directory` ("" for the current one,
// else ending in its separator): new files last written before this run
// started. The new file of a run that is still going is open without
// FILE_SHARE_DELETE, so deleting it fails and it stays.
void RemoveLeftovers(const std::wstring& directory) {
  WIN32_FIND_DATAW entry;
  const std::wstring pattern =
      directory + std::wstring(kNewFilePrefix.begin(), kNewFilePrefix.end()) + L"*";
  HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // The pattern also matches through short names; only the long name counts.
    const std::optional<std::string> name = WideToCp932(entry.cFileName);
    if (name && NewFileWriter(*name) &&
        CompareFileTime(&entry.ftLastWriteTime, &kProgramStart) < 0) {
      DeleteFileW((directory + entry.cFileName).c_str());
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// A new file for `wide`, named as NewFileName says beside it (so that the
// move is a rename on one volume, and one left by a killed run is plainly the
// program's). A directory is not replaced. With `flushFirst` the bytes reach
// the disk, not just the system's cache, before the move makes them the file:
// worth its time for the settings, not for a listing the next run writes again.
FileStatus CreateReplacementFile(const std::string& name, const std::wstring& wide, bool flushFirst,
                                 const Catalogue& catalogue, std::unique_ptr<OutputFile>* file) {
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return FileStatus::Failure(name, kErrPathFileAccess, SystemReason(ERROR_ACCESS_DENIED, name));
  }
  // Windows refuses to replace a read-only file, but Wine replaces it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return ReadOnlyFailure(name, catalogue);
  }
  // A listing moved onto a device name (NUL, COM1, nul.bas) would report
  // success and keep nothing.
  if (IsDeviceName(wide)) return NotADiskFile(name);
  const std::size_t separator = wide.find_last_of(L"\\/:");
  const std::wstring directory =
      separator == std::wstring::npos ? std::wstring() : wide.substr(0, separator + 1);
  RemoveLeftovers(directory);
  std::wstring temp;
  Handle h;
  const std::unique_lock lock = NewFiles::Lock();
  for (unsigned attempt = 0; !h.valid(); ++attempt) {
    char unique[kNewFileUniqueLength + 1];
    const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 12);
    std::snprintf(unique, sizeof unique, "%06lx",
                  static_cast<unsigned long>((seed * 2654435761u + attempt) & 0xffffff));
    const std::string entry = NewFileName(GetCurrentProcessId(), unique);
    temp = directory + std::wstring(entry.begin(), entry.end());
    // DELETE, so that it is renamed by its handle and a stop can mark it for
    // deletion.
    h = Handle(CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = GetLastError();
    if (!h.valid() && (error != ERROR_FILE_EXISTS || attempt == 100)) {
      return OpenFailure(name, wide, error);
    }
  }
  NewFiles::Add(temp, h.get());
  *file =
      std::make_unique<Win32ReplacementFile>(h.Release(), name, temp, wide, flushFirst, catalogue);
  return {};
}

}  // namespace

std::string Win32FileSystem::ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), path.size());
    if (n == 0) return ".";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::size_t separator = path.find_last_of(L'\\');
  if (separator == std::wstring::npos) return ".";
  // "C:\qorvex.exe" lies in the root, which keeps its separator.
  path.resize(separator == 2 && path[1] == L':' ? separator + 1 : separator);
  return PathInCp932(path);
}

std::string Win32FileSystem::UserSettingsDirectory() {
  wchar_t* folder = nullptr;
  std::string directory;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
    directory = PathInCp932(folder);
  }
  CoTaskMemFree(folder);
  return directory.empty() ? directory : directory + "\\qorvex";
}

bool Win32FileSystem::CanCreateFilesIn(const std::string& directory) {
  std::optional<std::wstring> wide = SystemPath(directory);
  if (!wide || !IsDirectory(*wide)) return false;
  const std::wstring probe =
      *wide + L"\\qorvex-probe." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  Handle h(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr));
  return h.valid();
}

namespace {

// Whether the full path `path` is `folder` or lies within it; Windows
// compares names without regard to letter case.
bool IsWithin(const std::wstring& path, const std::wstring& folder) {
  if (folder.empty() || path.size() < folder.size()) return false;
  const bool prefix = CompareStringOrdinal(path.c_str(), folder.size(), folder.c_str(),
                                           folder.size(), TRUE) == CSTR_EQUAL;
  return prefix && (path.size() == folder.size() || path[folder.size()] == L'\\');
}

}  // namespace

// The folders that installers put programs in for every user; a 64-bit
// Windows has two of them.
bool Win32FileSystem::IsSystemLocation(const std::string& directory) {
  std::optional<std::wstring> wide = Cp932ToWide(directory);
  if (!wide) return false;
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFullPathNameW(wide->c_str(), full.size(), full.data(), nullptr);
    if (n == 0) return false;
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);
  }
  for (const KNOWNFOLDERID& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
    wchar_t* folder = nullptr;
    const bool within =
        SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &folder)) && IsWithin(full, folder);
    CoTaskMemFree(folder);
    if (within) return true;
  }
  return false;
}

FileStatus Win32FileSystem::CreateDirectories(const std::string& directory) {
  std::wstring wide;
  if (FileStatus s = WideName(directory, &wide); !s.ok()) return s;
  // Each missing level in turn, from the top; a drive, a root or a share
  // ("\\\\server\\share") is no level to create. The root is that of the
  // path the calls are given, which a long one has in the "\\\\?\\" form.
  const std::string given = WideToCp932(wide).value_or(directory);
  const std::size_t root =
      Cp932ToWide(given.substr(0, RootLength(given))).value_or(std::wstring()).size();
  for (std::size_t separator = wide.find_first_of(L"\\/", root);;
       separator = wide.find_first_of(L"\\/", separator + 1)) {
    const std::wstring level = wide.substr(0, separator);
    if (level.size() > root && !CreateDirectoryW(level.c_str(), nullptr)) {
      const DWORD error = GetLastError();
      if (error != ERROR_ALREADY_EXISTS) return Win32Failure(directory, error);
    }
    if (separator == std::wstring::npos) break;
  }
  if (!IsDirectory(wide)) return Win32Failure(directory, ERROR_DIRECTORY);
  return {};
}

namespace {

// `directory` with the separator that a name below it follows ("" stays "",
// the current directory); false when CP932 cannot read it.
bool DirectoryPrefix(const std::string& directory, std::wstring* prefix) {
  std::optional<std::wstring> wide = SystemPath(directory);
  if (!wide) return false;
  *prefix = std::move(*wide);
  if (!prefix->empty() && prefix->back() != L'\\' && prefix->back() != L'/') *prefix += L'\\';
  return true;
}

}  // namespace

FileStatus Win32FileSystem::MatchingFiles(const std::string& pattern,
                                          std::vector<std::string>* names) {
  names->clear();
  const std::size_t separator = LastSeparator(pattern);
  const std::string named = PatternDirectory(pattern);
  std::wstring prefix;
  if (separator != std::string::npos &&
      !DirectoryPrefix(pattern.substr(0, separator + 1), &prefix)) {
    return Win32Failure(named, ERROR_INVALID_NAME);
  }
  const std::string wildcard =
      separator == std::string::npos ? pattern : pattern.substr(separator + 1);
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW((prefix + L"*").c_str(), FindExInfoStandard, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    // A root has no "." entry: "nothing there" is an empty root.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? FileStatus() : Win32Failure(named, error);
  }
  std::vector<std::string> matches;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = NameOfEntry(entry);
    if (name.empty() || !WildcardMatch(wildcard, name)) continue;
    // One that cannot be opened to be looked at stays, for the reading to
    // name it and its reason; only what opens as no disk file is left out.
    Handle h = OpenToInspect(LongPath(prefix + entry.cFileName));
    if (!h.valid() || HoldsDiskFile(h.get())) matches.push_back(std::move(name));
  } while (FindNextFileW(search, &entry));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return Win32Failure(named, error);
  std::sort(matches.begin(), matches.end());
  *names = std::move(matches);
  return {};
}

FileStatus Win32FileSystem::Subdirectories(const std::string& directory,
                                           std::vector<std::string>* names) {
  std::wstring prefix;
  if (!DirectoryPrefix(directory, &prefix)) return Win32Failure(directory, ERROR_INVALID_NAME);
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW((prefix + L"*").c_str(), FindExInfoStandard, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return Win32Failure(directory, GetLastError());
  std::vector<std::string> found;
  do {
    const std::wstring_view entryName = entry.cFileName;
    // A junction or a directory link is a reparse point: followed, it could
    // lead back up the tree.
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || entryName == L"." ||
        entryName == L"..") {
      continue;
    }
    std::string name = NameOfEntry(entry);
    if (!name.empty()) found.push_back(std::move(name));
  } while (FindNextFileW(search, &entry));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return Win32Failure(directory, error);
  std::sort(found.begin(), found.end());
  *names = std::move(found);
  return {};
}

namespace {

// The volume and file index of what `name` opens, when it is a directory (or
// else a disk file, as `directory` asks); "" otherwise.
std::string IdentityOf(const std::string& name, bool directory) {
  std::optional<std::wstring> wide = SystemPath(name);
  if (!wide) return {};
  Handle h = OpenToInspect(*wide);
  BY_HANDLE_FILE_INFORMATION info;
  if (!h.valid() || (!directory && GetFileType(h.get()) != FILE_TYPE_DISK) ||
      !GetFileInformationByHandle(h.get(), &info) ||
      ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != directory) {
    return {};
  }
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) +
         ":" + std::to_string(info.nFileIndexLow);
}

}  // namespace

std::string Win32FileSystem::DirectoryIdentity(const std::string& name) {
  return IdentityOf(name, true);
}

std::string Win32FileSystem::FileIdentity(const std::string& name) {
  return IdentityOf(name, false);
}

namespace {

// A directory itself, not a junction or a link to one: only then does
// "x\.." lead where the path without both parts leads.
bool IsPlainDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.empty() ? L"." : LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The name of `path`'s last part as the directory holds it (its letter case,
// its long form), in CP932; the part itself when it cannot be listed.
std::string SpellingOnDisk(const std::wstring& path, const std::string& part) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(LongPath(path).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return part;
  FindClose(search);
  const std::string name = NameOfEntry(entry);
  return name.empty() ? part : name;
}

}  // namespace

std::string Win32FileSystem::ActualPath(const std::string& name) {
  std::optional<std::wstring> wide = SystemPath(name);
  if (!wide || !IsDiskFile(*wide)) return {};
  // The root as written, then each part as the disk has it; `path` is the
  // answer, `walked` the same path for the system's calls. A "\\\\?\\" name
  // takes no '/', so its parts stay apart by '\\'.
  const std::size_t rootLength = RootLength(name);
  const char separator = name.starts_with("\\\\?\\") ? '\\' : '/';
  std::string path = name.substr(0, rootLength);
  std::wstring walked = Cp932ToWide(path).value_or(std::wstring());
  for (std::size_t at = NextSeparator(path, 0); at != std::string::npos;
       at = NextSeparator(path, at + 1)) {
    path[at] = separator;
  }
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // of each part kept, in both
  for (std::size_t pos = rootLength; pos <= name.size();) {
    const std::size_t end = std::min(NextSeparator(name, pos), name.size());
    const std::string part = name.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !starts.empty() &&
        path.compare(starts.back().first, std::string::npos, "..") != 0 &&
        IsPlainDirectory(walked)) {
      path.erase(std::max(rootLength, starts.back().first - (starts.size() > 1 ? 1 : 0)));
      walked.erase(std::max(rootLength, starts.back().second - (starts.size() > 1 ? 1 : 0)));
      starts.pop_back();
      continue;
    }
    if (!starts.empty()) {
      path += separator;
      walked += L'\\';
    }
    starts.emplace_back(path.size(), walked.size());
    walked += Cp932ToWide(part).value_or(std::wstring());
    path += part == ".." ? part : SpellingOnDisk(walked, part);
  }
  return path;
}

bool Win32FileSystem::Exists(const std::string& name) {
  std::optional<std::wstring> wide = SystemPath(name);
  return wide && IsDiskFile(*wide);
}

FileStatus Win32FileSystem::OpenForReading(const std::string& name,
                                           std::unique_ptr<InputFile>* file) {
  std::wstring wide;
  if (FileStatus s = WideName(name, &wide); !s.ok()) return s;
  Handle h(CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!h.valid()) return OpenFailure(name, wide, GetLastError());
  // A device gives an endless line (NUL none at all, COM1 waits); only disk
  // files are text files.
  if (!HoldsDiskFile(h.get())) return NotADiskFile(name);
  *file = std::make_unique<Win32InputFile>(h.Release(), name);
  return {};
}

bool Win32FileSystem::IsSpecialEntry(const std::string& name) {
  std::optional<std::wstring> wide = SystemPath(name);
  if (!wide) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
         !IsDiskFile(*wide);
}

FileStatus Win32FileSystem::CreateReplacement(const std::string& name,
                                              std::unique_ptr<OutputFile>* file) {
  std::wstring wide;
  if (FileStatus s = WideName(name, &wide); !s.ok()) return s;
  return CreateReplacementFile(name, wide, /*flushFirst=*/false, catalogue_, file);
}

FileStatus Win32FileSystem::ReplaceContents(const std::string& name, const std::string& contents) {
  std::wstring wide;
  if (FileStatus s = WideName(name, &wide); !s.ok()) return s;
  std::unique_ptr<OutputFile> file;
  FileStatus status = CreateReplacementFile(name, wide, /*flushFirst=*/true, catalogue_, &file);
  if (status.ok()) status = file->Write(contents.data(), contents.size());
  if (status.ok()) status = file->Close();
  return status;
}
}  // namespace qorvex
