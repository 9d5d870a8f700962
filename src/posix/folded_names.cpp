#include "posix/folded_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include "posix/path_at.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// A directory by its device and inode: paths are relative to a current
// directory that tests change, and one directory has many names.
using DirectoryKey = std::pair<dev_t, ino_t>;

struct Entries {
  timespec changed = {};           // the directory's change time they hold
  unsigned long long lastUse = 0;  // for dropping the one unused longest
  std::unordered_map<std::string, std::set<std::string>> byFolded;
};

// A -r walk meets many directories; as many as -j runs at once at most are
// worth keeping, and a few more.
constexpr std::size_t kKeptDirectories = 300;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class Directories {
 public:
  std::string Find(const std::string& directory, const std::string& component) {
    const std::lock_guard lock(mutex_);
    Entries* entries = Current(directory);
    if (entries == nullptr) return {};
    auto it = entries->byFolded.find(LowerAscii(component));
    return it == entries->byFolded.end() ? std::string() : *it->second.begin();
  }

  bool Change(const std::string& directory, const std::string& added, const std::string& removed,
              const std::function<bool()>& change) {
    const std::lock_guard lock(mutex_);
    struct stat st;
    const std::string path = directory.empty() ? "." : directory;
    auto it = StatAt(path, &st) == 0 ? known_.find({st.st_dev, st.st_ino}) : known_.end();
    const bool wasCurrent = it != known_.end() && SameTime(it->second.changed, st.st_ctim);
    const bool changed = change();
    if (!wasCurrent) return changed;
    // The caller reads the change's errno.
    const int changeErrno = errno;
    const bool statted = StatAt(path, &st) == 0;
    errno = changeErrno;
    if (!statted) {
      known_.erase(it);
      return changed;
    }
    Entries& entries = it->second;
    entries.changed = st.st_ctim;
    if (!removed.empty()) {
      auto folded = entries.byFolded.find(LowerAscii(removed));
      if (folded != entries.byFolded.end() && folded->second.erase(removed) != 0 &&
          folded->second.empty()) {
        entries.byFolded.erase(folded);
      }
    }
    if (!added.empty()) entries.byFolded[LowerAscii(added)].insert(added);
    return changed;
  }

 private:
  // The entries of `directory` as it is now, read again when it changed.
  Entries* Current(const std::string& directory) {
    const std::string path = directory.empty() ? "." : directory;
    struct stat st;
    if (StatAt(path, &st) != 0) return nullptr;
    auto it = known_.find({st.st_dev, st.st_ino});
    if (it == known_.end() || !SameTime(it->second.changed, st.st_ctim)) {
      DIR* d = OpenDirectory(path);
      if (d == nullptr) return nullptr;
      Entries fresh;
      // Taken before the entries are read: a change while they are read
      // shows as a time of its own.
      if (fstat(dirfd(d), &st) != 0) {
        closedir(d);
        return nullptr;
      }
      fresh.changed = st.st_ctim;
      // A reading that fails is not kept: taken for the directory's entries,
      // it would hide every file of it from the look-ups that follow until
      // the directory changes.
      for (;;) {
        errno = 0;
        const dirent* e = readdir(d);
        if (e == nullptr) break;
        fresh.byFolded[LowerAscii(e->d_name)].insert(e->d_name);
      }
      const bool read = errno == 0;
      closedir(d);
      if (!read) return nullptr;
      const DirectoryKey key{st.st_dev, st.st_ino};
      if (known_.count(key) == 0 && known_.size() >= kKeptDirectories) DropOldest();
      it = known_.insert_or_assign(key, std::move(fresh)).first;
    }
    it->second.lastUse = ++uses_;
    return &it->second;
  }

  void DropOldest() {
    auto oldest = known_.begin();
    for (auto it = known_.begin(); it != known_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    known_.erase(oldest);
  }

  std::mutex mutex_;
  std::map<DirectoryKey, Entries> known_;
  unsigned long long uses_ = 0;
};

// One for the process, as the directories are one for all its threads.
Directories& Known() {
  static Directories* directories = new Directories;
  return *directories;
}

}  // namespace

std::string FindFolded(const std::string& directory, const std::string& component) {
  return Known().Find(directory, component);
}

bool ChangeEntries(const std::string& directory, const std::string& added,
                   const std::string& removed, const std::function<bool()>& change) {
  return Known().Change(directory, added, removed, change);
}

}  // namespace qorvex
