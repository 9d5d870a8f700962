#include "posix/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

#include "posix/deferred_closer.h"
#include "posix/descriptor.h"
#include "posix/errors.h"
#include "posix/folded_names.h"
#include "posix/path_at.h"
#include "posix/stop_signals.h"
#include "text/new_file_name.h"

namespace qorvex {
namespace {

// The directory that holds `path`, "." for the current one.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The entry `path` names in that directory.
std::string EntryOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// When the program started, taken as it is loaded.
const timespec kProgramStart = [] {
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether `directory` is met for the first time in this run; each is looked
// at for leftovers once, so that a directory of 3,000 projects is not read
// for each of their listings. A run killed later than this one started left
// nothing that is older than this run.
bool FirstTimeIn(const std::string& directory) {
  static std::mutex* mutex = new std::mutex;
  static std::set<std::string>* seen = new std::set<std::string>;
  // By its path from the root: a number of a directory removed meanwhile
  // may be another's now.
  std::unique_ptr<char, decltype(&free)> real(realpath(directory.c_str(), nullptr), &free);
  // No path from the root is shorter than PATH_MAX below that depth; the
  // path as given names the directory as well, the process never leaving
  // its current directory.
  if (real == nullptr && errno != ENAMETOOLONG) return false;
  const std::lock_guard lock(*mutex);
  return seen->insert(real != nullptr ? std::string(real.get()) : directory).second;
}

// A run that was killed (SIGKILL, a power cut) leaves its new file behind.
// One is removed once its process is gone and it was last written before
// this run started; never a live run's: a process number in use again, or a
// process of another PID namespace that shares the directory, is either
// alive by its number or still writing.
void RemoveLeftovers(const std::string& directory) {
  if (!FirstTimeIn(directory)) return;
  DIR* dir = OpenDirectory(directory);
  if (dir == nullptr) return;
  while (const dirent* e = readdir(dir)) {
    const std::optional<std::uint32_t> writer = NewFileWriter(e->d_name);
    if (!writer || static_cast<pid_t>(*writer) <= 0) continue;
    struct stat st;
    if (kill(static_cast<pid_t>(*writer), 0) != 0 && errno == ESRCH &&
        fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        Before(st.st_mtim, kProgramStart)) {
      unlinkat(dirfd(dir), e->d_name, 0);
    }
  }
  closedir(dir);
}

// mkostemp() for `temp`, whose name ends in "XXXXXX", also where the path
// passes PATH_MAX, which mkostemp() cannot open: the same letters and
// digits tried through the directory's descriptor until a name is free.
int MakeNewFile(std::string* temp) {
  if (temp->size() < PATH_MAX) return mkostemp(temp->data(), O_CLOEXEC);
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long state = static_cast<unsigned long long>(now.tv_nsec) ^
                             (static_cast<unsigned long long>(getpid()) << 32) ^
                             reinterpret_cast<std::uintptr_t>(temp);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = temp->size() - 6; i < temp->size(); ++i) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      (*temp)[i] = kLetters[(state >> 33) % (sizeof kLetters - 1)];
    }
    const int fd = OpenAt(*temp, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

mode_t ModeOfNewFiles() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

class ReplacementFile : public OutputFile {
 public:
  ReplacementFile(int fd, std::string name, std::string temp, std::string target, SyncFirst sync,
                  DeferredCloser* closer)
      : file_(fd, name),
        name_(std::move(name)),
        temp_(std::move(temp)),
        target_(std::move(target)),
        sync_(sync),
        closer_(closer) {}
  ~ReplacementFile() override { Abandon(); }

  FileStatus Write(const char* data, std::size_t size) override {
    FileStatus written = file_.WriteAll(data, size);
    if (written.ok()) {
      position_ += size;
      end_ = std::max(end_, position_);
    }
    return written;
  }

  // Only the offset moves: a cut here would free the pages that the bytes
  // written again are about to fill.
  FileStatus Rewind() override {
    if (lseek(file_.fd(), 0, SEEK_SET) != 0) return file_.Failed(errno);
    position_ = 0;
    return {};
  }

  FileStatus Close() override {
    if (done_) return {};
    done_ = true;
    FileStatus status;
    // A shorter pass after a rewind would otherwise end in the tail of the
    // longer one before it.
    if (position_ < end_ && ftruncate(file_.fd(), static_cast<off_t>(position_)) != 0) {
      status = file_.Failed(errno);
    }
    if (status.ok() && sync_ == SyncFirst::kYes && fsync(file_.fd()) != 0) {
      status = file_.Failed(errno);
    }
    const FileStatus closed = file_.Close();
    if (status.ok()) status = closed;
    const std::unique_lock lock = NewFiles::Lock();
    // Noted as the program's own change, so that the next letter-case
    // look-up in the directory does not read it again.
    if (status.ok()) {
      ChangeEntries(DirectoryOf(target_), EntryOf(target_), EntryOf(temp_), [&] {
        status = PutInPlace();
        return status.ok();
      });
    }
    if (!status.ok()) RemoveNewFile();
    NewFiles::Forget(temp_);
    return status;
  }

  void Abandon() override {
    if (done_) return;
    done_ = true;
    // Its last close frees what was written, which for a listing dropped
    // before a second pass is megabytes of pages on the thread that writes
    // the listing again: with a closer, it loses its name while still open
    // and is freed there.
    const int held = closer_ != nullptr ? file_.Release() : -1;
    file_.Close();
    {
      const std::unique_lock lock = NewFiles::Lock();
      RemoveNewFile();
      NewFiles::Forget(temp_);
    }
    if (held >= 0) closer_->Close(held);
  }

 private:
  // Renames the new file over the entry of the target. With a closer, the
  // entry that the new file replaces is held open (O_PATH reaches it without
  // opening what it is: no device or FIFO is opened) and closed through the
  // closer, so that its file is freed there; a regular file or a link is
  // swapped with the new file in one step and then unlinked, because a rename
  // over a file also writes the new file out at once on some file systems
  // (ext4's auto_da_alloc), which the listings, written anew by every run,
  // need not wait for. A directory is left for the rename to refuse.
  FileStatus PutInPlace() {
    if (closer_ == nullptr) return Rename();
#ifdef O_PATH
    const int replaced = OpenAt(target_, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (replaced < 0) return Rename();
    FileStatus status;
    if (SwappedWith(replaced)) {
      // The old file has the new file's name until then, which a stop by a
      // signal removes too; should the unlink fail, that name says it is the
      // program's, for a later run to remove.
      UnlinkAt(temp_);
    } else {
      status = Rename();
    }
    closer_->Close(replaced);
    return status;
#else
    return Rename();
#endif
  }

  FileStatus Rename() {
    if (RenameAt(temp_, target_) == 0) return {};
    return SystemFailure(name_, target_, errno);
  }

  // Whether the entry held by `replaced` is a regular file or a link and
  // swapped names with the new file; false where the system has no swap.
  bool SwappedWith(int replaced) const {
#ifdef RENAME_EXCHANGE
    struct stat st;
    return fstat(replaced, &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
           RenameAt(temp_, target_, RENAME_EXCHANGE) == 0;
#else
    (void)replaced;
    return false;
#endif
  }

  void RemoveNewFile() {
    ChangeEntries(DirectoryOf(temp_), "", "", [&] { return UnlinkAt(temp_) == 0; });
  }

  Descriptor file_;
  std::string name_;
  std::string temp_;
  std::string target_;
  SyncFirst sync_;
  DeferredCloser* closer_;
  std::uint64_t position_ = 0;  // where the next write goes
  std::uint64_t end_ = 0;       // the furthest any write reached
  bool done_ = false;
};

}  // namespace

FileStatus CreateReplacementFile(const std::string& name, const std::string& target, SyncFirst sync,
                                 std::unique_ptr<OutputFile>* file, DeferredCloser* closer) {
  struct stat st;
  const bool exists = StatAt(target, &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && S_ISDIR(st.st_mode)) return SystemFailure(name, target, EISDIR);
  // Only the rwx bits: a set-user-ID bit planted on the old file is not kept.
  const mode_t mode = exists && S_ISREG(st.st_mode) ? st.st_mode & 0777 : ModeOfNewFiles();

  const std::string directory = DirectoryOf(target);
  RemoveLeftovers(directory);
  std::string temp = directory + "/" + NewFileName(getpid(), "XXXXXX");
  std::unique_lock lock = NewFiles::Lock();
  // No letter-case look-up asks for a new file, so only the directory's
  // change is noted.
  int fd = -1;
  if (!ChangeEntries(directory, "", "", [&] { return (fd = MakeNewFile(&temp)) >= 0; })) {
    return SystemFailure(name, target, errno);
  }
  NewFiles::Add(temp);
  lock.unlock();
  auto replacement = std::make_unique<ReplacementFile>(fd, name, temp, target, sync, closer);
  if (fchmod(fd, mode) != 0) return SystemFailure(name, target, errno);
  *file = std::move(replacement);
  return {};
}

FileStatus RefuseUnwritable(const std::string& name, const std::string& native) {
  struct stat st;
  if (StatAt(native, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
      AccessAt(native, W_OK, AT_EACCESS) != 0) {
    return SystemFailure(name, native, errno);
  }
  return {};
}

FileStatus CreateOutputFile(const std::string& name, const std::string& path,
                            const Catalogue& catalogue, std::unique_ptr<OutputFile>* file) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    return CreateReplacementFile(name, path, SyncFirst::kNo, file);
  }
  // The rename would put a regular file in place of a link, or of /dev/null
  // when root runs it: the user asked for the file, not for the entry.
  std::string native = path;
  if (S_ISLNK(st.st_mode)) {
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    if (real == nullptr || stat(real.get(), &st) != 0) {
      return SystemFailure(name, path, errno == 0 ? ENOENT : errno);
    }
    native = real.get();
  }
  if (S_ISDIR(st.st_mode)) return SystemFailure(name, path, EISDIR);
  // The system's word for it would be "Invalid argument", which tells the
  // user nothing.
  if (!S_ISREG(st.st_mode)) {
    return FileStatus::Failure(name, kErrPathFileAccess,
                               catalogue.Text(MessageId::kNotARegularFileReason));
  }
  if (FileStatus refused = RefuseUnwritable(name, native); !refused.ok()) return refused;
  return CreateReplacementFile(name, native, SyncFirst::kNo, file);
}

}  // namespace qorvex
