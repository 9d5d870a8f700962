#include "formats/match_list.h"

#include <string_view>

#include "channels/program_end.h"
#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "run/project_scan.h"
#include "run/run_state.h"

namespace qorvex {
namespace {

// A line selected by both rules comes once: an editor's list of places needs
// each place once.
class OnceEach : public SelectedLineSink {
 public:
  explicit OnceEach(SelectedLineSink& sink) : sink_(sink) {}
  void BeginLine(long long lineNumber) override {
    again_ = lineNumber == last_;
    last_ = lineNumber;
    if (!again_) sink_.BeginLine(lineNumber);
  }
  void LinePart(std::string_view bytes) override {
    if (!again_) sink_.LinePart(bytes);
  }
  void EndLine() override {
    if (!again_) sink_.EndLine();
  }

 private:
  SelectedLineSink& sink_;
  long long last_ = 0;
  bool again_ = false;
};

// A module that was read but whose path on the disk could not be looked up
// (an I/O error in the letter-case look-up) has no path to give a match: a
// line without one would send an editor nowhere, so the run ends at its first.
class NeedsPath : public SelectedLineSink {
 public:
  NeedsPath(SelectedLineSink& sink, const std::string& moduleEntry, bool hasPath)
      : sink_(sink), moduleEntry_(moduleEntry), hasPath_(hasPath) {}
  void BeginLine(long long lineNumber) override {
    if (!hasPath_) {
      throw ProgramEnd{kExitFailed, {Message(MessageId::kPathNotLookedUp, {moduleEntry_})}};
    }
    sink_.BeginLine(lineNumber);
  }
  void LinePart(std::string_view bytes) override { sink_.LinePart(bytes); }
  void EndLine() override { sink_.EndLine(); }

 private:
  SelectedLineSink& sink_;
  const std::string& moduleEntry_;
  bool hasPath_;
};

class MatchedModules : public ModuleReceiver {
 public:
  MatchedModules(const RunContext& run, const MatchFormat& format, std::string project)
      : run_(run), format_(format), project_(std::move(project)) {}

  const std::string& project() const { return project_; }

  void Module(const std::string& moduleEntry, const ModuleScan& scan) override {
    FileSystem& fs = run_.platform.fs;
    const std::string path = fs.ActualPath(moduleEntry);
    const std::unique_ptr<SelectedLineSink> lines =
        format_.ForModule({project_, moduleEntry, fs.ShownName(path)}, run_.platform.out);
    OnceEach once(*lines);
    NeedsPath checked(once, moduleEntry, !path.empty());
    scan(checked);
  }

  // Told, never asked: a notice of one line.
  void Unreadable(ModuleTrouble trouble, const std::string& projectName,
                  const std::string& moduleEntry) override {
    const MessageId notice = trouble == ModuleTrouble::kMissing ? MessageId::kMissingModuleNotice
                                                                : MessageId::kBinaryModuleNotice;
    run_.platform.ui.Report(
        run_.platform.catalogue.Lines(Message(notice, {projectName, moduleEntry})));
  }

 private:
  const RunContext& run_;
  const MatchFormat& format_;
  const std::string project_;
};

}  // namespace

void MatchListOutput::Project(const RunContext& run) {
  FileSystem& fs = run.platform.fs;
  // The reports name the project by its path, as the matches name modules.
  MatchedModules modules(run, format_, fs.ShownName(fs.ActualPath(run.state.projectFile)));
  ProjectScanner(run.platform, run.reader, run.settings, run.state, run.options, modules)
      .ScanProject(modules.project());
}

}  // namespace qorvex
