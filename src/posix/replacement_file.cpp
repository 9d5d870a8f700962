#include "posix/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "posix/descriptor.h"
#include "posix/errors.h"

namespace qorvex {
namespace {

constexpr std::string_view kMarker = ".qorvex-";
constexpr std::size_t kRandomPart = 6;  // mkostemp's XXXXXX

struct Place {
  std::string directory;  // "." for the current one
  std::string entry;
};

Place PlaceOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The process that wrote `entry`, when it is a new file for `target` (its
// name, the marker, decimal digits, '-' and the random part); 0 otherwise.
pid_t WriterOf(std::string_view entry, std::string_view target) {
  if (!entry.starts_with(target)) return 0;
  entry.remove_prefix(target.size());
  if (!entry.starts_with(kMarker)) return 0;
  entry.remove_prefix(kMarker.size());
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), pid);
  const std::string_view rest(end, static_cast<std::size_t>(entry.data() + entry.size() - end));
  if (ec != std::errc() || pid <= 0 || rest.size() != 1 + kRandomPart || rest[0] != '-') return 0;
  return pid;
}

// A killed run leaves its new file behind. It is removed once its process is
// gone, never while that process may still be writing it: a process id that
// has been reused by then only delays the removal to a later run.
void RemoveLeftovers(const Place& place) {
  DIR* dir = opendir(place.directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = readdir(dir)) {
    const pid_t writer = WriterOf(e->d_name, place.entry);
    if (writer != 0 && kill(writer, 0) != 0 && errno == ESRCH) unlinkat(dirfd(dir), e->d_name, 0);
  }
  closedir(dir);
}

mode_t ModeOfNewFiles() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

class ReplacementFile : public OutputFile {
 public:
  ReplacementFile(int fd, std::string name, std::string temp, std::string target, SyncFirst sync)
      : file_(fd, name),
        name_(std::move(name)),
        temp_(std::move(temp)),
        target_(std::move(target)),
        sync_(sync) {}
  ~ReplacementFile() override { Abandon(); }

  FileStatus Write(const char* data, std::size_t size) override {
    return file_.WriteAll(data, size);
  }

  FileStatus Close() override {
    if (done_) return {};
    done_ = true;
    FileStatus status;
    if (sync_ == SyncFirst::kYes && fsync(file_.fd()) != 0) status = file_.Failed(errno);
    const FileStatus closed = file_.Close();
    if (status.ok()) status = closed;
    if (status.ok() && rename(temp_.c_str(), target_.c_str()) != 0) {
      status = SystemFailure(name_, target_, errno);
    }
    if (!status.ok()) unlink(temp_.c_str());
    return status;
  }

  void Abandon() override {
    if (done_) return;
    done_ = true;
    file_.Close();
    unlink(temp_.c_str());
  }

 private:
  Descriptor file_;
  std::string name_;
  std::string temp_;
  std::string target_;
  SyncFirst sync_;
  bool done_ = false;
};

}  // namespace

FileStatus CreateReplacementFile(const std::string& name, const std::string& target, SyncFirst sync,
                                 std::unique_ptr<OutputFile>* file) {
  struct stat st;
  const bool exists = lstat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return SystemFailure(name, target, EISDIR);
  // Only the rwx bits: a set-user-ID bit planted on the old file is not kept.
  const mode_t mode = exists && S_ISREG(st.st_mode) ? st.st_mode & 0777 : ModeOfNewFiles();

  const Place place = PlaceOf(target);
  RemoveLeftovers(place);
  std::string temp = target + std::string(kMarker) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return SystemFailure(name, target, errno);
  auto replacement = std::make_unique<ReplacementFile>(fd, name, temp, target, sync);
  if (fchmod(fd, mode) != 0) return SystemFailure(name, target, errno);
  *file = std::move(replacement);
  return {};
}

}  // namespace qorvex
