#include "directories/directory_walk.h"

#include <algorithm>
#include <set>

#include "directories/directory_file_system.h"
#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "run/project_kinds.h"
#include "text/dos_names.h"

namespace qorvex {
namespace {

class Walk {
 public:
  Walk(FileSystem& fs, UserInterface& ui, const Catalogue& catalogue, const RunOptions& options)
      : fs_(fs), ui_(ui), catalogue_(catalogue), options_(options) {}

  void Root(std::string root, bool recursive) {
    // "orders/" is "orders", so that the paths below it read "orders/sub";
    // a root ("/", "C:\\", "\\\\server\\share\\", "\\\\?\\C:\\") keeps its separator.
    while (root.size() > RootLength(root) && LastSeparator(root) + 1 == root.size()) {
      root.pop_back();
    }
    const std::string identity = fs_.DirectoryIdentity(root);
    if (identity.empty()) {
      ui_.Report(catalogue_.Lines(Message(MessageId::kDirectoryMissing, {fs_.ShownName(root)})));
      result_.failed = true;
      return;
    }
    if (!recursive) {
      // Read as a walk would read it, so that one that cannot be read is
      // reported here too and not run as if it held nothing.
      std::vector<std::string> names;
      std::vector<std::string> projects;
      if (Readable(root, &names) && seen_.insert(identity).second && Listed(root, &projects)) {
        result_.directories.push_back({root, std::move(projects)});
      }
      return;
    }
    std::vector<RunDirectory> found;
    Below(root, identity, &found);
    std::sort(found.begin(), found.end(),
              [](const RunDirectory& a, const RunDirectory& b) { return a.path < b.path; });
    for (RunDirectory& d : found) result_.directories.push_back(std::move(d));
  }

  WalkResult Take() { return std::move(result_); }

 private:
  // `directory` and the directories under it. Each identity is entered
  // once, so that a directory reached twice (a bind mount of a parent)
  // cannot make the walk go round; a stack rather than recursion, as a tree
  // can be deeper than the call stack.
  void Below(const std::string& directory, const std::string& identity,
             std::vector<RunDirectory>* found) {
    std::vector<std::pair<std::string, std::string>> pending{{directory, identity}};
    while (!pending.empty()) {
      const auto [path, id] = std::move(pending.back());
      pending.pop_back();
      std::vector<std::string> names;
      if (!seen_.insert(id).second || !Readable(path, &names)) continue;
      // The directories below are walked even when the projects here cannot
      // be listed: one failure leaves out no more than it must.
      std::vector<std::string> projects;
      if (Listed(path, &projects) && !projects.empty()) {
        found->push_back({path, std::move(projects)});
      }
      for (const std::string& name : names) {
        std::string sub = JoinPath(path, name);
        std::string subId = fs_.DirectoryIdentity(sub);
        if (!subId.empty()) pending.emplace_back(std::move(sub), std::move(subId));
      }
    }
  }

  bool Readable(const std::string& directory, std::vector<std::string>* names) {
    return Reported(directory, fs_.Subdirectories(directory, names));
  }

  bool Listed(const std::string& directory, std::vector<std::string>* projects) {
    DirectoryFileSystem in(fs_, directory);
    return Reported(directory, ProjectFiles(in, options_, projects));
  }

  // The directory is named as the walk spells it, whatever part of it failed.
  bool Reported(const std::string& directory, const FileStatus& status) {
    if (status.ok()) return true;
    ui_.Report(catalogue_.Lines(
        Message(MessageId::kDirectoryUnreadable, {fs_.ShownName(directory), status.reason()})));
    result_.failed = true;
    return false;
  }

  FileSystem& fs_;
  UserInterface& ui_;
  const Catalogue& catalogue_;
  const RunOptions& options_;
  std::set<std::string> seen_;
  WalkResult result_;
};

}  // namespace

WalkResult FindRunDirectories(FileSystem& fs, UserInterface& ui, const Catalogue& catalogue,
                              const std::vector<std::string>& roots, bool recursive,
                              const RunOptions& options) {
  Walk walk(fs, ui, catalogue, options);
  for (const std::string& root : roots) walk.Root(root, recursive);
  return walk.Take();
}

}  // namespace qorvex
