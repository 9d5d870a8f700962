// ScanProject: one pass over a project file, module by module, handing each
// module's selected lines to the output that receives them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "channels/line_scan.h"
#include "channels/line_start.h"
#include "platform/platform.h"
#include "run/procedure_start.h"
#include "run/run_options.h"
#include "run/run_state.h"

namespace qorvex {

class FileSystem;
class LineReader;
class ListingLines;
class SelectedLinesKeeper;
struct ModuleRead;
struct Settings;

// Gives a module's selected lines to `sink` and answers the module's number
// of lines: 0 when it cannot be read as text and is skipped.
using ModuleScan = std::function<long long(SelectedLineSink& sink)>;

// Why a module the project names cannot be read as text.
enum class ModuleTrouble { kMissing, kBinary };

// What a pass over a project hands its modules to: a listing's sections, a
// list of matches.
class ModuleReceiver {
 public:
  virtual ~ModuleReceiver() = default;
  // A module that the project names, in the project's order; `scan` reads it.
  virtual void Module(const std::string& moduleEntry, const ModuleScan& scan) = 0;
  // A module that cannot be read as text, with its project's name as the
  // messages show it. Returns to skip the module; Cancel of the design's
  // question ends the program (ProgramEnd, exit status 1).
  virtual void Unreadable(ModuleTrouble trouble, const std::string& projectName,
                          const std::string& moduleEntry) = 0;
  // Whether modules read ahead come as the listing's lines (ListedModule),
  // built on the workers, rather than through Module.
  virtual bool TakesListingLines() const { return false; }
  // A module read ahead, in the project's order as Module: its lines as the
  // listing writes them, which the receiver may take, and its line count.
  virtual void ListedModule(const std::string& /*moduleEntry*/, ListingLines& /*lines*/,
                            long long /*lineCount*/) {}
  // Whether the receiver, from now on, records the selected lines of each
  // module that Module scans and hands them to `keeper` at the module's end
  // (Keep, or Lose when it did not record them all); false when it hands
  // none.
  virtual bool HandsSelectedLinesTo(SelectedLinesKeeper& /*keeper*/) { return false; }
};

// Ends the run (ProgramEnd, exit status 2) with the failure to read the
// project file `project`, which was listed but cannot be opened or examined
// now (a permission changed, an I/O error): a listing without modules would
// take the place of a good one.
[[noreturn]] void EndOnUnreadableProject(FileSystem& fs, const std::string& project);

// Hands `each` every module that the project file `project` names, in its
// order, reading it from its first line through `reader`, and leaves it
// released; ends the run as EndOnUnreadableProject when it cannot be read.
void ForEachModuleNamed(LineReader& reader, FileSystem& fs, const std::string& project,
                        const std::function<void(const std::string& module)>& each);

class ProjectScanner {
 public:
  ProjectScanner(Platform platform, LineReader& reader, const Settings& settings,
                 const RunState& state, const RunOptions& options, ModuleReceiver& receiver)
      : platform_(platform),
        reader_(reader),
        settings_(settings),
        state_(state),
        options_(options),
        start_(options.procedures == Procedures::kAll ? static_cast<const LineStart&>(procedures_)
                                                      : subs_),
        receiver_(receiver) {}

  // One pass over state.projectFile; answers the number of modules it
  // names. `projectName` is the project as the questions about its modules
  // name it.
  int ScanProject(const std::string& projectName);

 private:
  long long ScanModuleLines(const std::string& moduleEntry, const std::string& projectName,
                            SelectedLineSink& sink);
  // ScanProject with the modules read ahead on workers; false, with nothing
  // handed on, when the project is to be read as one thread reads it.
  bool ScanProjectAhead(const std::string& projectName, int* modules);
  // The modules the project file names from where its reading stands; false
  // when the rest of it cannot be read.
  bool ReadModuleList(std::vector<std::string>* entries);
  // A module scanned by this thread at its turn; answers its lines.
  long long ScanAtTurn(const std::string& entry, const std::string& projectName);
  // A module a worker read ahead, handed on at its turn as the receiver takes it.
  void TakeReadAhead(const std::string& entry, const std::string& projectName, bool listing,
                     ModuleRead& read);
  LineSelection Selection() const;

  Platform platform_;
  LineReader& reader_;
  const Settings& settings_;
  const RunState& state_;
  const RunOptions& options_;
  const PrefixStart subs_{"Sub "};
  const ProcedureStart procedures_;
  const LineStart& start_;  // which of the two picks the module lines
  ModuleReceiver& receiver_;
};

}  // namespace qorvex
