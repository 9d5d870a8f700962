#include "run/extraction_run.h"

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "platform/file_system.h"
#include "platform/program_launcher.h"
#include "platform/user_interface.h"
#include "run/listing_layout.h"
#include "run/project_kinds.h"
#include "run/project_scan.h"
#include "run/texts.h"
#include "settings/number_text.h"
#include "settings/profile_helpers.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"
#include "settings/settings_values.h"
#include "text/cp932_bytes.h"

namespace qorvex {
bool AutoOpenAdmits(const std::string& autoOpen, int projectOrdinal) {
  return projectOrdinal <= ReadLeadingNumber(autoOpen);
}

ExtractionRun::ExtractionRun(Platform platform, LineReader& reader, LineWriter& writer,
                             Settings& settings, RunOptions options)
    : platform_(platform),
      reader_(reader),
      writer_(writer),
      settings_(settings),
      options_(options) {}

void StartRun(Platform platform, Settings& settings, const RunOptions& options) {
  SettingsFile settingsFile(platform.fs, platform.profile, settings);
  const bool dialogDue = settingsFile.ReadAtStart();
  // The dialog stores what it shows; a run that writes nothing shows none,
  // and no window, for an editor that runs it.
  if (options.grep != nullptr) return;
  if (dialogDue) {
    SettingsDialog dialog(settingsFile);
    platform.ui.ShowSettingsDialog(dialog);
  }
  platform.ui.ShowProgressWindow(texts::kRunning);
  platform.ui.HandlePendingEvents();
}

void ExtractionRun::RunExtraction() {
  StartRun(platform_, settings_, options_);
  RunProjects(ProjectFiles(platform_.fs, options_), 0);
}

void ExtractionRun::RunProjects(std::vector<std::string> projects, int projectsBefore) {
  state_.projectOrdinal = projectsBefore;
  // The directory is listed once, before the first project; the loop walks
  // that list, so a listing written meanwhile is never taken for a project.
  projectFiles_ = std::move(projects);
  for (const std::string& project : projectFiles_) {
    state_.projectFile = project;
    if (options_.grep != nullptr) {
      ListMatches();
    } else {
      HandleProject();
    }
  }
}

void ExtractionRun::ListMatches() {
  ++state_.projectOrdinal;
  ProjectScanner(platform_, reader_, writer_, settings_, state_, options_).ScanProject();
}

void ExtractionRun::HandleProject() {
  ++state_.projectOrdinal;
  state_.listingFile = ListingName(state_.projectFile, settings_.extensions);
  if (ListingWouldReplaceSource()) {
    platform_.ui.Report(texts::kM1Start + state_.listingFile + ")" + texts::kListingIsSource +
                        texts::kProjectSkipped);
    return;
  }
  if (const std::string earlier = EarlierWriterOfListing(); !earlier.empty()) {
    platform_.ui.Report(texts::kM1Start + state_.listingFile + texts::kListingOfProject +
                        platform_.fs.ShownName(earlier) + texts::kIsItsListing +
                        texts::kProjectSkipped);
    return;
  }
  ConfirmOverwrite();
  WriteListing();
  OpenListing();
}

// A.MAK and A.VBP both write A.TXT: the second would replace the first's
// listing, which is no earlier listing of it, after one OK, or silently with
// --yes. The default *.mak projects alone keep their question.
std::string ExtractionRun::EarlierWriterOfListing() {
  if (!options_.vbp) return {};
  for (const auto& [listing, project] : written_) {
    if (platform_.fs.SameFile(state_.listingFile, listing)) return project;
  }
  return {};
}

// An extension such as MAK, FRM or BAS would make the listing overwrite the
// project file or one of its modules, and one such as V2.MAK another project
// (ORDERS.MAK would write ORDERS.V2.MAK); the question alone is too weak a
// guard for losing source code.
bool ExtractionRun::ListingWouldReplaceSource() {
  if (!platform_.fs.Exists(state_.listingFile)) return false;
  for (const std::string& project : projectFiles_) {
    if (platform_.fs.SameFile(state_.listingFile, project)) return true;
  }
  bool clash = false;
  for (ReadResult read = reader_.NextLine(state_.projectFile); read.isLine();
       read = reader_.NextLine(state_.projectFile)) {
    const std::optional<std::string> module = ModuleNamedBy(state_.projectFile, read.line());
    if (module && platform_.fs.SameFile(state_.listingFile, *module)) clash = true;
  }
  reader_.Release(state_.projectFile);
  return clash;
}

// A name with no CP932 form stands in the header as the text shown for it, so
// the header of an earlier listing is that text too.
std::string ExtractionRun::ProjectHeader() {
  return HeaderLine(platform_.fs.ShownName(state_.projectFile));
}

// A link, a device, a FIFO, a socket or a directory under the listing's name
// is a foreign file whatever it leads to: it is asked about without being
// opened (a FIFO would wait for a writer, a dangling link reads as missing),
// and the listing then replaces the entry itself, never what a link leads to.
void ExtractionRun::ConfirmOverwrite() {
  if (platform_.fs.IsSpecialEntry(state_.listingFile)) {
    AskBeforeReplacing();
    return;
  }
  const ReadResult first = reader_.NextLine(state_.listingFile);
  if (first.isError() && first.errorNumber() == kErrFileNotFound) return;
  // An empty file, one that cannot be read, and any first line but this
  // project's header are not an earlier listing of it.
  if (!first.isLine() || first.line() != ProjectHeader()) AskBeforeReplacing();
  reader_.Release(state_.listingFile);
}

void ExtractionRun::AskBeforeReplacing() {
  const std::string exists = texts::kM1Start + state_.listingFile + texts::kM1Exists;
  if (platform_.ui.Ask({exists, "", texts::kM1Question}) != Answer::kOk) {
    throw ProgramEnd{kExitCancelled, {}};
  }
}

void ExtractionRun::WriteListing() {
  ProjectScanner scanner(platform_, reader_, writer_, settings_, state_, options_);
  state_.totalLines = 0;
  platform_.ui.NoteProject(state_.projectFile);
  platform_.ui.SetProgressText(texts::kRunning);
  writer_.WriteLineTo(state_.listingFile, ProjectHeader());
  state_.prefixWidth = 20;
  state_.firstWidth = 0;
  int modules = scanner.ScanProject();

  // Lines written before the column last grew stand at a narrower width; a
  // second pass at the final width repairs them.
  if (state_.firstWidth != 0 && state_.prefixWidth != state_.firstWidth) {
    state_.totalLines = 0;
    platform_.ui.SetProgressText(texts::kSecondPass);
    reader_.Release(state_.projectFile);
    writer_.Release(state_.listingFile);
    writer_.WriteLineTo(state_.listingFile, ProjectHeader());
    modules = scanner.ScanProject();
  }

  writer_.WriteLineTo(state_.listingFile, std::string(1, kCr));
  writer_.WriteLineTo(state_.listingFile, ProjectTotalLine(state_.totalLines));
  writer_.Finish(state_.listingFile);
  if (options_.vbp) written_.emplace_back(state_.listingFile, state_.projectFile);
  // Only now: a failure to store the listing has ended the program above.
  platform_.ui.NoteListingWritten(texts::kM1Start + state_.listingFile + texts::kListingWritten +
                                  std::to_string(modules) + texts::kModulesAndTotal +
                                  std::to_string(state_.totalLines) + texts::kLinesUnit);
}

void ExtractionRun::OpenListing() {
  GetWinIniString(platform_.profile, "extensions", settings_.extensions, command_);
  const std::size_t blank = command_.find(' ');
  if (blank == std::string::npos) return;
  command_.erase(blank + 1);
  if (!AutoOpenAdmits(settings_.auto_open, state_.projectOrdinal)) return;
  // The program part is started with the listing as its one argument, spelled
  // as a path in the current directory: a listing named "-x.TXT" or
  // "+!cmd.TXT" would be taken for an option by its bare name.
  FileStatus started =
      platform_.launcher.StartProgram(command_.substr(0, blank), ".\\" + state_.listingFile);
  if (!started.ok()) {
    platform_.ui.Report(texts::kViewerOpen + command_.substr(0, blank) + texts::kCannotStart +
                        started.reason());
  }
}

}  // namespace qorvex
