#include "run/listing_output.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "channels/recorded_lines.h"
#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "platform/program_launcher.h"
#include "platform/run_log.h"
#include "platform/user_interface.h"
#include "run/kept_sections.h"
#include "run/listing_layout.h"
#include "run/listing_lines.h"
#include "run/project_kinds.h"
#include "run/project_scan.h"
#include "run/run_options.h"
#include "run/run_state.h"
#include "settings/number_text.h"
#include "settings/profile_helpers.h"
#include "settings/settings.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Of a selected line, at most this much waits to be written in one piece.
constexpr std::size_t kMostHeld = 64 * 1024;

// The most of a first pass's selected lines kept for a second pass; a
// listing is about a twentieth of its modules, so this covers projects of
// some 600 MB, and a larger one is read again, as is one that picks a line
// longer than kMostHeld.
constexpr std::size_t kMostKept = 32 * 1024 * 1024;

void AskOrEnd(UserInterface& ui, const std::vector<std::string>& question) {
  if (ui.Ask(question) != Answer::kOk) throw ProgramEnd{kExitCancelled, {}};
}

// Of a module's lines, at most about this much waits to be written.
constexpr std::size_t kMostWaiting = 64 * 1024;

// Takes a module's selected lines and drops them.
class NoLines : public SelectedLineSink {
 public:
  void BeginLine(long long) override {}
  void LinePart(std::string_view) override {}
  void EndLine() override {}
};

// What a pass over kept lines does besides counting them: a pass of the
// design writes the sections and shows its progress a module at a time.
enum class PassShows {
  kAll,
  kNothing,      // writing again, at once, what was written at a narrower column
  kOnlyProgress  // a second pass over a listing already written at its column
};

// One pass over the project into the listing: a section per module, each
// selected line behind its prefix at the column, built as the listing's lines
// and written as they grow. While a keeper admits them, a module's selected
// lines are also recorded and handed to it at the module's end.
class ListingSections : public ModuleReceiver, private SelectedLineSink {
 public:
  explicit ListingSections(const RunContext& run, PassShows shows = PassShows::kAll)
      : run_(run), shows_(shows) {}

  void Module(const std::string& moduleEntry, const ModuleScan& scan) override {
    RunState& state = run_.state;
    if (shows_ != PassShows::kNothing) run_.platform.log.NoteModule(moduleEntry, modulesDone_);
    if (shows_ == PassShows::kOnlyProgress) {
      NoLines none;
      state.totalLines += scan(none);
      ++modulesDone_;
      return;
    }
    run_.writer.WriteLineTo(state.listingFile, std::string(1, kCr));
    run_.writer.WriteLineTo(state.listingFile, "[" + moduleEntry + "]");
    lines_.Forget();
    lines_.Start(moduleEntry, state.prefixWidth);
    recording_ = keeper_ != nullptr && keeper_->Admits(0, 0);
    const long long lines = scan(*this);
    WriteBuilt();
    if (keeper_ != nullptr) {
      if (recording_) {
        keeper_->Keep(moduleEntry, recorded_, lines);
      } else {
        keeper_->Lose();
      }
    }
    // What the keeper took is gone; what it left is not kept here either.
    recorded_.Clear();
    state.totalLines += lines;
    run_.writer.WriteLineTo(state.listingFile, ModuleTotalLine(lines));
    ++modulesDone_;
  }

  bool TakesListingLines() const override { return true; }

  void ListedModule(const std::string& moduleEntry, ListingLines& lines,
                    long long lineCount) override {
    RunState& state = run_.state;
    if (shows_ != PassShows::kNothing) run_.platform.log.NoteModule(moduleEntry, modulesDone_);
    if (shows_ == PassShows::kOnlyProgress) {
      state.totalLines += lineCount;
      ++modulesDone_;
      return;
    }
    run_.writer.WriteLineTo(state.listingFile, std::string(1, kCr));
    run_.writer.WriteLineTo(state.listingFile, "[" + moduleEntry + "]");
    lines.WriteAt(&state.prefixWidth, &state.firstWidth, &repadded_, [&](std::string_view bytes) {
      run_.writer.WritePartTo(state.listingFile, bytes);
    });
    state.totalLines += lineCount;
    run_.writer.WriteLineTo(state.listingFile, ModuleTotalLine(lineCount));
    ++modulesDone_;
  }

  void Unreadable(ModuleTrouble trouble, const std::string& projectName,
                  const std::string& moduleEntry) override {
    const MessageId question = trouble == ModuleTrouble::kMissing ? MessageId::kAskSkipMissingModule
                                                                  : MessageId::kAskSkipBinaryModule;
    AskOrEnd(run_.platform.ui,
             run_.platform.catalogue.Lines(Message(question, {projectName, moduleEntry})));
  }

  bool HandsSelectedLinesTo(SelectedLinesKeeper& keeper) override {
    keeper_ = &keeper;
    return true;
  }

 private:
  void BeginLine(long long lineNumber) override {
    lines_.BeginLine(lineNumber);
    lineBytes_ = 0;
    if (recording_) recorded_.BeginLine(lineNumber);
  }

  void LinePart(std::string_view bytes) override {
    lineBytes_ += bytes.size();
    // Checked before each part with what it would add, so that what is kept
    // never passes the keeper's bounds, not even by a part of a line.
    if (recording_ && !keeper_->Admits(recorded_.size() + bytes.size(), lineBytes_)) {
      recording_ = false;
      recorded_.Clear();
    }
    if (recording_) recorded_.LinePart(bytes);
    // A long line goes on to the listing in pieces, never held whole.
    if (lineBytes_ > kMostHeld) {
      WriteBuilt();
      run_.writer.WritePartTo(run_.state.listingFile, bytes);
      return;
    }
    lines_.LinePart(bytes);
  }

  // The three calls in one, without their dispatch: every selected line of
  // a module this thread reads whole comes here.
  void Line(long long lineNumber, std::string_view bytes) override {
    ListingSections::BeginLine(lineNumber);
    if (!bytes.empty()) ListingSections::LinePart(bytes);
    ListingSections::EndLine();
  }

  void EndLine() override {
    if (recording_) recorded_.EndLine();
    if (lineBytes_ > kMostHeld) {
      run_.writer.EndLineTo(run_.state.listingFile, {});
      return;
    }
    lines_.EndLine();
    if (lines_.built() >= kMostWaiting) WriteBuilt();
  }

  // Writes the lines built since the last write and forgets them; they
  // stand at the column as it grew, so they are written as they are.
  void WriteBuilt() {
    RunState& state = run_.state;
    lines_.WriteAt(&state.prefixWidth, &state.firstWidth, &repadded_, [&](std::string_view bytes) {
      run_.writer.WritePartTo(state.listingFile, bytes);
    });
    lines_.Forget();
  }

  const RunContext& run_;
  const PassShows shows_;
  SelectedLinesKeeper* keeper_ = nullptr;
  int modulesDone_ = 0;
  ListingLines lines_;         // of the module being scanned, not yet written
  RecordedLines recorded_;     // its selected lines, for the keeper
  bool recording_ = false;     // recorded_ holds every line of the module so far
  std::size_t lineBytes_ = 0;  // of the line being given
  std::string repadded_;       // lines read ahead at a column that has grown since
};

// The first pass, kept at one column: when the column grows, everything
// written so far is kept, and it is little, it is written again at once at
// the new column, so that a second pass finds the listing written at its
// final column and only shows its progress. Past kMostCaughtUp bytes written
// again the first pass goes on as the design's, and the second pass writes
// the whole listing.
class ColumnCatchUp : public ModuleReceiver {
 public:
  ColumnCatchUp(const RunContext& run, KeptSections& kept, std::string header)
      : run_(run), kept_(kept), header_(std::move(header)) {}

  void Module(const std::string& moduleEntry, const ModuleScan& scan) override {
    kept_.Module(moduleEntry, scan);
    CatchUp();
  }
  void Unreadable(ModuleTrouble trouble, const std::string& projectName,
                  const std::string& moduleEntry) override {
    kept_.Unreadable(trouble, projectName, moduleEntry);
  }
  bool TakesListingLines() const override { return kept_.TakesListingLines(); }
  void ListedModule(const std::string& moduleEntry, ListingLines& lines,
                    long long lineCount) override {
    kept_.ListedModule(moduleEntry, lines, lineCount);
    CatchUp();
  }

  // Whether every line written stands at the column as it stands now.
  bool WrittenAtColumn() const {
    const RunState& state = run_.state;
    return state.prefixWidth == (caughtUpAt_ != 0 ? caughtUpAt_ : state.firstWidth);
  }

 private:
  // A project whose column grows late, or again and again, costs at most
  // this much written twice before its second pass.
  static constexpr std::size_t kMostCaughtUp = 4 * 1024 * 1024;

  void CatchUp() {
    RunState& state = run_.state;
    if (state.firstWidth == 0 || WrittenAtColumn() || !kept_.complete()) return;
    if (caughtUp_ + kept_.bytes() > kMostCaughtUp) return;
    caughtUp_ += kept_.bytes();
    run_.writer.Restart(state.listingFile);
    run_.writer.WriteLineTo(state.listingFile, header_);
    state.totalLines = 0;
    ListingSections again(run_, PassShows::kNothing);
    kept_.Replay(again);
    caughtUpAt_ = state.prefixWidth;
  }

  const RunContext& run_;
  KeptSections& kept_;
  const std::string header_;
  long long caughtUpAt_ = 0;  // the column of the last catch-up, 0 before one
  std::size_t caughtUp_ = 0;  // bytes written again so far
};

// One project's listing, from its name to the viewer.
class ListingProject {
 public:
  explicit ListingProject(const RunContext& run)
      : run_(run), platform_(run.platform), state_(run.state) {}

  void Handle() {
    state_.listingFile = ListingName(state_.projectFile, run_.settings.extensions);
    if (ListingWouldReplaceSource()) {
      Report(Message(MessageId::kListingIsSource, {state_.listingFile}));
      return;
    }
    if (const std::string earlier = EarlierWriterOfListing(); !earlier.empty()) {
      Report(Message(MessageId::kListingOfOtherProject,
                     {state_.listingFile, platform_.fs.ShownName(earlier)}));
      return;
    }
    ConfirmOverwrite();
    WriteListing();
    OpenListing();
  }

 private:
  // A.MAK and A.VBP both write A.TXT: the second would replace the first's
  // listing, which is no earlier listing of it, after one OK, or silently
  // with --yes. The default *.mak projects alone keep their question.
  std::string EarlierWriterOfListing() {
    if (!run_.options.vbp) return {};
    const std::string listingFile = platform_.fs.FileIdentity(state_.listingFile);
    if (listingFile.empty()) return {};
    const auto earlier = state_.writtenBy.find(listingFile);
    return earlier == state_.writtenBy.end() ? std::string() : earlier->second;
  }

  // An extension such as MAK, FRM or BAS would make the listing overwrite the
  // project file or one of its modules, and one such as V2.MAK another
  // project (ORDERS.MAK would write ORDERS.V2.MAK); the question alone is too
  // weak a guard for losing source code.
  bool ListingWouldReplaceSource() {
    // Taken once, so that each module costs one look at the disk.
    const std::string listing = platform_.fs.FileIdentity(state_.listingFile);
    if (listing.empty()) return false;
    if (ProjectIdentities().count(listing) != 0) return true;
    bool clash = false;
    // Unread, its modules would go unchecked: that ends the run.
    ForEachModuleNamed(run_.reader, platform_.fs, state_.projectFile,
                       [&](const std::string& module) {
                         if (!clash) clash = platform_.fs.FileIdentity(module) == listing;
                       });
    return clash;
  }

  const std::set<std::string>& ProjectIdentities() {
    if (!state_.projectIdentities) {
      state_.projectIdentities.emplace();
      for (const std::string& project : run_.projects) {
        state_.projectIdentities->insert(platform_.fs.FileIdentity(project));
      }
    }
    return *state_.projectIdentities;
  }

  // A name with no CP932 form stands in the header as the text shown for it,
  // so the header of an earlier listing is that text too.
  std::string ProjectHeader() { return HeaderLine(platform_.fs.ShownName(state_.projectFile)); }

  // A link, a device, a FIFO, a socket or a directory under the listing's
  // name is a foreign file whatever it leads to: it is asked about without
  // being opened (a FIFO would wait for a writer, a dangling link reads as
  // missing), and the listing then replaces the entry itself, never what a
  // link leads to.
  void ConfirmOverwrite() {
    if (platform_.fs.IsSpecialEntry(state_.listingFile)) {
      AskBeforeReplacing();
      return;
    }
    const ReadResult first = run_.reader.NextLine(state_.listingFile);
    if (first.isError() && first.errorNumber() == kErrFileNotFound) return;
    // An empty file, one that cannot be read, and any first line but this
    // project's header are not an earlier listing of it.
    if (!first.isLine() || first.line() != ProjectHeader()) AskBeforeReplacing();
    run_.reader.Release(state_.listingFile);
  }

  void AskBeforeReplacing() {
    AskOrEnd(platform_.ui,
             platform_.catalogue.Lines(Message(MessageId::kAskOverwrite, {state_.listingFile})));
  }

  // What the project's module list tells before the first pass, from one
  // reading of it: how many modules it names, and whether a line can widen
  // the column past where the first line puts it, as far as the names tell.
  // With names so short that no line below 100,000 reaches the first column,
  // keeping the first pass for a second would only cost its memory; a module
  // that passes 99,999 lines and widens the column has its second pass read
  // the modules again.
  struct ModuleList {
    int named = 0;
    bool columnMayGrow = false;
  };
  ModuleList LookAtModuleList() {
    ModuleList list;
    std::size_t longest = 0;
    ForEachModuleNamed(run_.reader, platform_.fs, state_.projectFile,
                       [&](const std::string& module) {
                         ++list.named;
                         longest = std::max(longest, module.size());
                       });
    list.columnMayGrow =
        static_cast<long long>(longest + std::string_view("(99999):").size()) >= kFirstPrefixWidth;
    return list;
  }

  int WritePass(ModuleReceiver& sections) {
    return ProjectScanner(platform_, run_.reader, run_.settings, state_, run_.options, sections)
        .ScanProject(state_.projectFile);
  }

  void WriteListing() {
    LineWriter& writer = run_.writer;
    state_.totalLines = 0;
    const ModuleList list = LookAtModuleList();
    platform_.log.NoteProject(state_.projectFile, platform_.log.ShowsModuleCount()
                                                      ? std::optional<int>(list.named)
                                                      : std::nullopt);
    platform_.log.SetProgressText(platform_.catalogue.Text(MessageId::kRunning));
    const std::string header = ProjectHeader();
    writer.WriteLineTo(state_.listingFile, header);
    state_.prefixWidth = kFirstPrefixWidth;
    state_.firstWidth = 0;
    ListingSections firstPass(run_);
    KeptSections kept(firstPass, list.columnMayGrow ? kMostKept : 0, kMostHeld);
    ColumnCatchUp caughtUp(run_, kept, header);
    int modules = WritePass(caughtUp);

    // Lines written before the column last grew stand at a narrower width; a
    // second pass at the final width repairs them. What the first pass kept
    // is what a scan would select again, so then no module is read.
    if (state_.firstWidth != 0 && state_.prefixWidth != state_.firstWidth) {
      state_.totalLines = 0;
      platform_.log.SetProgressText(platform_.catalogue.Text(MessageId::kSecondPass));
      run_.reader.Release(state_.projectFile);
      if (kept.complete() && caughtUp.WrittenAtColumn()) {
        ListingSections progress(run_, PassShows::kOnlyProgress);
        modules = kept.Replay(progress);
      } else {
        // Into the first pass's new file again: overwriting its pages costs
        // far less than filling a fresh file's, and until the listing is
        // finished its name still leads to the earlier one.
        writer.Restart(state_.listingFile);
        writer.WriteLineTo(state_.listingFile, header);
        ListingSections secondPass(run_);
        modules = kept.complete() ? kept.Replay(secondPass) : WritePass(secondPass);
      }
    }

    writer.WriteLineTo(state_.listingFile, std::string(1, kCr));
    writer.WriteLineTo(state_.listingFile, ProjectTotalLine(state_.totalLines));
    writer.Finish(state_.listingFile);
    if (run_.options.vbp) {
      state_.writtenBy.emplace(platform_.fs.FileIdentity(state_.listingFile), state_.projectFile);
    }
    // Only now: a failure to store the listing has ended the program above.
    platform_.log.NoteListingWritten(platform_.catalogue.Text(
        Message(MessageId::kListingWritten,
                {state_.listingFile, std::to_string(modules), std::to_string(state_.totalLines)})));
  }

  void OpenListing() {
    std::string& command = state_.viewerCommand;
    GetWinIniString(platform_.profile, "extensions", run_.settings.extensions, command);
    const std::size_t blank = command.find(' ');
    if (blank == std::string::npos) return;
    command.erase(blank + 1);
    if (!AutoOpenAdmits(run_.settings.auto_open, state_.projectOrdinal)) return;
    // The program part is started with the listing as its one argument,
    // spelled as a path in the current directory: a listing named "-x.TXT"
    // or "+!cmd.TXT" would be taken for an option by its bare name.
    FileStatus started =
        platform_.launcher.StartProgram(command.substr(0, blank), ".\\" + state_.listingFile);
    if (!started.ok()) {
      Report(Message(MessageId::kViewerCannotStart, {command.substr(0, blank), started.reason()}));
    }
  }

  void Report(const Message& message) { platform_.ui.Report(platform_.catalogue.Lines(message)); }

  const RunContext& run_;
  Platform platform_;
  RunState& state_;
};

}  // namespace

bool AutoOpenAdmits(const std::string& autoOpen, int projectOrdinal) {
  return projectOrdinal <= ReadLeadingNumber(autoOpen);
}

void ListingOutput::Project(const RunContext& run) { ListingProject(run).Handle(); }

}  // namespace qorvex
