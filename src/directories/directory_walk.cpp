#include "directories/directory_walk.h"

#include <algorithm>
#include <set>
#include <utility>

#include "directories/directory_file_system.h"
#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "run/project_kinds.h"
#include "text/dos_names.h"
#include "text/wildcard.h"

namespace qorvex {
namespace {

// Whether `name` is spelled as a project file of a kind `options` takes, as
// the directory's listing would match it.
bool SpelledAsProject(const std::string& name, const RunOptions& options) {
  return WildcardMatch("*.mak", name) || (options.vbp && WildcardMatch("*.vbp", name));
}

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
    std::optional<NamedProject> project;
    if (const FileStatus listed = ProjectFileNamed(fs_, root, options_, &project); !listed.ok()) {
      Reported(listed.fileName(), listed);
      return;
    }
    if (project) {
      namedProject_ = true;
      result_.directories.push_back(
          {std::move(project->directory), std::move(project->projects), {{project->name}}});
      return;
    }
    const std::string identity = fs_.DirectoryIdentity(root);
    if (identity.empty()) {
      ReportNoDirectory(root);
      return;
    }
    if (!recursive) {
      // Read as a walk would read it, so that one that cannot be read is
      // reported here too and not run as if it held nothing.
      std::vector<std::string> names;
      std::vector<std::string> projects;
      if (Readable(root, &names) && seen_.insert(identity).second && Listed(root, &projects)) {
        result_.directories.push_back({root, std::move(projects), std::nullopt});
      }
      return;
    }
    std::vector<RunDirectory> found;
    Below(root, identity, &found);
    std::sort(found.begin(), found.end(),
              [](const RunDirectory& a, const RunDirectory& b) { return a.path < b.path; });
    for (RunDirectory& d : found) result_.directories.push_back(std::move(d));
  }

  WalkResult Take() {
    if (namedProject_) TakeEachProjectOnce();
    return std::move(result_);
  }

 private:
  void ReportNoDirectory(const std::string& root) {
    const std::string shown = fs_.ShownName(root);
    Message problem(MessageId::kDirectoryMissing, {shown});
    if (fs_.Exists(root)) {
      problem = Message(MessageId::kNotAProjectFile, {shown, ProjectPatterns(options_)});
    } else if (SpelledAsProject(root.substr(LastSeparator(root) + 1), options_)) {
      problem = Message(MessageId::kProjectFileMissing, {shown});
    }
    ui_.Report(catalogue_.Lines(problem));
    result_.failed = true;
  }

  // A project named on its own and again in its directory (or twice) would
  // be written twice and opened twice; it runs where it came first. Only
  // then is every project's identity taken, so a plain run over directories
  // costs no look at each project.
  void TakeEachProjectOnce() {
    std::set<std::string> taken;
    std::vector<RunDirectory> kept;
    for (RunDirectory& d : result_.directories) {
      std::vector<std::string> handled;
      for (const std::string& project : d.Handled()) {
        const std::string identity = fs_.FileIdentity(JoinPath(d.path, project));
        if (identity.empty() || taken.insert(identity).second) handled.push_back(project);
      }
      if (handled.size() != d.Handled().size()) {
        if (handled.empty()) continue;
        d.only = std::move(handled);
      }
      kept.push_back(std::move(d));
    }
    result_.directories = std::move(kept);
  }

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
        found->push_back({path, std::move(projects), std::nullopt});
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
  bool namedProject_ = false;
  WalkResult result_;
};

}  // namespace

FileStatus ProjectFileNamed(FileSystem& fs, const std::string& path, const RunOptions& options,
                            std::optional<NamedProject>* project) {
  project->reset();
  const std::string identity = fs.FileIdentity(path);
  if (identity.empty()) return {};
  const std::size_t separator = LastSeparator(path);
  NamedProject named;
  if (separator == std::string::npos) {
    // "C:ORDERS.MAK" lies in the current directory of drive C.
    named.directory = path.substr(0, DriveLength(path));
    named.name = path.substr(named.directory.size());
  } else {
    // A root keeps its separator: "/ORDERS.MAK" lies in "/".
    named.directory = path.substr(0, std::max(separator, RootLength(path)));
    named.name = path.substr(separator + 1);
  }
  if (named.directory.empty()) named.directory = ".";
  DirectoryFileSystem in(fs, named.directory);
  if (FileStatus listed = ProjectFiles(in, options, &named.projects); !listed.ok()) {
    // Named as the walk names a directory it cannot list.
    return FileStatus::Failure(named.directory, listed.errorNumber(), listed.reason());
  }
  const auto found = [&](const auto& same) {
    const auto at = std::find_if(named.projects.begin(), named.projects.end(), same);
    if (at == named.projects.end()) return false;
    named.name = *at;
    return true;
  };
  // The entry spelled as given is the one the name reaches first; else the
  // one in another letter case (or through a link) that it reaches.
  if (found([&](const std::string& p) { return p == named.name; }) ||
      found([&](const std::string& p) { return in.FileIdentity(p) == identity; })) {
    *project = std::move(named);
  }
  return {};
}

std::optional<std::string> FirstFileNotAProject(FileSystem& fs,
                                                const std::vector<std::string>& arguments,
                                                const RunOptions& options) {
  for (const std::string& argument : arguments) {
    if (!fs.DirectoryIdentity(argument).empty() || !fs.Exists(argument)) continue;
    // A directory that cannot be listed is the walk's to report.
    std::optional<NamedProject> project;
    if (ProjectFileNamed(fs, argument, options, &project).ok() && !project) return argument;
  }
  return std::nullopt;
}

WalkResult FindRunDirectories(FileSystem& fs, UserInterface& ui, const Catalogue& catalogue,
                              const std::vector<std::string>& roots, bool recursive,
                              const RunOptions& options) {
  Walk walk(fs, ui, catalogue, options);
  for (const std::string& root : roots) walk.Root(root, recursive);
  return walk.Take();
}

}  // namespace qorvex
