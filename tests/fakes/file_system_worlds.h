// The file systems that the contract test and the bad-input table run over,
// each with its own way, past the FileSystem interface, of laying files out
// and looking at them. Names are those of the core: relative to the current
// directory (or under a directory the world gave), '\' between directories;
// the tests spell them in ASCII or as raw bytes, so that every file system
// holds them under the same bytes.
//
// A further file system is one more world (such as RealWorld<ItsFileSystem>
// with a name) and its entry in TestedFileSystems, the one list of them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#ifdef _WIN32
#include <windows.h>

#include "win32/encoding.h"
#include "win32/file_system.h"
#else
#include <unistd.h>

#include "posix/encoding.h"
#include "posix/file_system.h"
#endif

namespace qorvex {

class FileSystemWorld {
 public:
  virtual ~FileSystemWorld() = default;
  virtual FileSystem& fs() = 0;

  // Lays out a file, with the directories that lead to it, or a directory.
  virtual void PutFile(const std::string& name, const std::string& bytes) = 0;
  virtual void PutDirectory(const std::string& name) = 0;
  virtual void Remove(const std::string& name) = 0;
  // Another program saving the existing file `name` anew: by renaming a new
  // file over it (false when this system refuses while the file is open), or
  // by writing over the file itself, which then has a later modification
  // time, as a write a moment later would give it.
  virtual bool ReplaceByRename(const std::string& name, const std::string& bytes) = 0;
  virtual void RewriteInPlace(const std::string& name, const std::string& bytes) = 0;
  // The bytes of the regular file `name` (spelled as it was laid out).
  virtual std::optional<std::string> FileContents(const std::string& name) = 0;
  virtual bool IsDirectory(const std::string& name) = 0;
  // Makes the file or directory `name` unreadable, so that opening it, or a
  // file in it, is refused (70). False when this world cannot: a real file
  // system lets root read everything.
  virtual bool DenyReading(const std::string& name) = 0;
  // How many files the file system holds open.
  virtual int OpenFiles() = 0;
  // The settings file beside the program.
  virtual std::string SettingsFile() = 0;
  // Whether a file can be laid out under any bytes as its name, such as UTF-8
  // ones; Windows names are characters, which CP932 bytes must spell.
  virtual bool TakesAnyBytesAsName() { return true; }
};

class FakeWorld : public FileSystemWorld {
 public:
  static constexpr char kName[] = "Fake";

  FileSystem& fs() override { return fake_; }
  void PutFile(const std::string& name, const std::string& bytes) override {
    fake_.AddFile(name, bytes);
  }
  void PutDirectory(const std::string& name) override { fake_.AddDirectory(name); }
  void Remove(const std::string& name) override { fake_.RemoveFile(name); }
  bool ReplaceByRename(const std::string& name, const std::string& bytes) override {
    fake_.AddFile(name, bytes);
    return true;
  }
  void RewriteInPlace(const std::string& name, const std::string& bytes) override {
    fake_.RewriteFile(name, bytes);
  }
  std::optional<std::string> FileContents(const std::string& name) override {
    return fake_.HasFile(name) ? std::optional(fake_.Contents(name)) : std::nullopt;
  }
  bool IsDirectory(const std::string& name) override { return fake_.HasDirectory(name); }
  bool DenyReading(const std::string& name) override {
    fake_.Deny(name, kErrPermissionDenied);
    return true;
  }
  int OpenFiles() override { return fake_.OpenHandles(); }
  std::string SettingsFile() override { return fake_.ProgramDirectory() + "\\QORVEX.INI"; }

 private:
  FakeFileSystem fake_;
};

// A real file system in a temporary directory that is the current one, with
// the program's directory bin/ inside it, so that the settings file is the
// test's own.
template <typename RealFileSystem>
class RealWorld : public FileSystemWorld {
 public:
  RealWorld() { std::filesystem::create_directory(dir_.path() / "bin"); }
  ~RealWorld() override {
    // Given back, so that the directory can be removed without root.
    for (const std::filesystem::path& path : denied_) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
#ifdef _WIN32
    for (HANDLE h : held_) CloseHandle(h);
#endif
  }

  FileSystem& fs() override { return fs_; }
  void PutFile(const std::string& name, const std::string& bytes) override {
    const std::filesystem::path path = Native(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    ScopedTempDir::Write(path, bytes);
  }
  void PutDirectory(const std::string& name) override {
    std::filesystem::create_directories(Native(name));
  }
  void Remove(const std::string& name) override { std::filesystem::remove(Native(name)); }
  bool ReplaceByRename(const std::string& name, const std::string& bytes) override {
    std::filesystem::path fresh = Native(name);
    fresh += ".fresh";
    ScopedTempDir::Write(fresh, bytes);
    std::error_code error;
    std::filesystem::rename(fresh, Native(name), error);
    return !error;
  }
  void RewriteInPlace(const std::string& name, const std::string& bytes) override {
    const std::filesystem::path path = Native(name);
    const auto modified = std::filesystem::last_write_time(path);
    ScopedTempDir::Write(path, bytes);
    std::filesystem::last_write_time(path, modified + std::chrono::seconds(2));
  }
  std::optional<std::string> FileContents(const std::string& name) override {
    if (!std::filesystem::is_regular_file(Native(name))) return std::nullopt;
    return ScopedTempDir::Read(Native(name));
  }
  bool IsDirectory(const std::string& name) override {
    return std::filesystem::is_directory(Native(name));
  }
#ifdef _WIN32
  // Windows (and Wine) refuse a file that another handle holds without
  // sharing; a directory cannot be shut that way.
  bool DenyReading(const std::string& name) override {
    HANDLE h =
        CreateFileW(Native(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    held_.push_back(h);
    return true;
  }
  int OpenFiles() override {
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    return static_cast<int>(handles) - static_cast<int>(held_.size());
  }
#else
  bool DenyReading(const std::string& name) override {
    if (geteuid() == 0) return false;
    std::filesystem::permissions(Native(name), std::filesystem::perms::none);
    denied_.push_back(Native(name));
    return true;
  }
  int OpenFiles() override {
    int n = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
      ++n;
    return n;
  }
#endif
  std::string SettingsFile() override { return fs_.ProgramDirectory() + "\\QORVEX.INI"; }

 private:
  // The program's directory is the test's bin/ instead of the test binary's.
  class InTempDir : public RealFileSystem {
   public:
#ifdef _WIN32
    explicit InTempDir(const std::filesystem::path& dir)
        : RealFileSystem(Japanese()), dir_(*WideToCp932(dir.wstring())) {}
#else
    explicit InTempDir(const std::filesystem::path& dir) : dir_(NameFromNative(dir.string())) {}
#endif
    std::string ProgramDirectory() override { return dir_; }

   private:
    std::string dir_;
  };

  static std::filesystem::path Native(std::string name) {
#ifdef _WIN32
    return *Cp932ToWide(name);  // Windows takes '\' itself
#else
    for (char& c : name) c = c == '\\' ? '/' : c;
    return name;
#endif
  }

  ScopedTempDir dir_;
  InTempDir fs_{dir_.path() / "bin"};
  std::vector<std::filesystem::path> denied_;
#ifdef _WIN32
  std::vector<HANDLE> held_;
#endif
};

#ifdef _WIN32
class Win32World : public RealWorld<Win32FileSystem> {
 public:
  static constexpr char kName[] = "Win32";
  bool TakesAnyBytesAsName() override { return false; }
};
#else
class PosixWorld : public RealWorld<PosixFileSystem> {
 public:
  static constexpr char kName[] = "Posix";
};
#endif

// The file systems under test, for typed tests (Types) and for tests that
// take their file system as a parameter (Makers).
template <typename... Worlds>
struct FileSystemWorlds {
  using Types = ::testing::Types<Worlds...>;
  struct Maker {
    const char* name;
    std::function<std::unique_ptr<FileSystemWorld>()> make;
    friend void PrintTo(const Maker& maker, std::ostream* os) { *os << maker.name; }
  };
  // Typed tests named by the file system instead of a number.
  struct Names {
    template <typename World>
    static std::string GetName(int) {
      return World::kName;
    }
  };
  static std::vector<Maker> Makers() {
    return {Maker{Worlds::kName, [] { return std::make_unique<Worlds>(); }}...};
  }
};

#ifdef _WIN32
using TestedFileSystems = FileSystemWorlds<FakeWorld, Win32World>;
#else
using TestedFileSystems = FileSystemWorlds<FakeWorld, PosixWorld>;
#endif

}  // namespace qorvex
