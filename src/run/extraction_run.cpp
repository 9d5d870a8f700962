#include "run/extraction_run.h"

#include "channels/program_end.h"
#include "messages/catalogue.h"
#include "platform/file_system.h"
#include "platform/run_log.h"
#include "platform/user_interface.h"
#include "run/project_kinds.h"
#include "run/run_output.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"
#include "settings/settings_values.h"

namespace qorvex {

ExtractionRun::ExtractionRun(Platform platform, LineReader& reader, LineWriter& writer,
                             Settings& settings, RunOutput& output, RunOptions options)
    : platform_(platform),
      reader_(reader),
      writer_(writer),
      settings_(settings),
      output_(output),
      options_(options) {}

void NoteNoProjectFile(Platform platform, const RunOptions& options) {
  platform.log.NoteNotice(
      platform.catalogue.Lines(Message(MessageId::kNoProjectFile, {ProjectPatterns(options)})));
}

void StartRun(Platform platform, Settings& settings, const RunOutput& output,
              const SettingsForRun& forRun) {
  SettingsFile settingsFile(platform.fs, platform.profile, settings);
  const bool dialogDue = settingsFile.ReadAtStart();
  forRun.ApplyTo(settings);
  if (!output.ShowsProgress()) return;
  if (dialogDue && !forRun.Any()) {
    SettingsDialog dialog(settingsFile, platform.catalogue);
    platform.ui.ShowSettingsDialog(dialog);
  }
  platform.ui.ShowProgressWindow(platform.catalogue.Text(MessageId::kRunning));
  platform.ui.HandlePendingEvents();
}

void ExtractionRun::RunExtraction() {
  StartRun(platform_, settings_, output_, options_.settings);
  std::vector<std::string> projects;
  // A directory that cannot be listed is no directory without projects: the
  // run ends as after any file failure, with the directory and the reason.
  if (const FileStatus listed = ProjectFiles(platform_.fs, options_, &projects); !listed.ok()) {
    throw ProgramEnd{kExitFailed,
                     {Message(MessageId::kDirectoryUnreadable,
                              {platform_.fs.ShownName(listed.fileName()), listed.reason()})}};
  }
  if (projects.empty()) NoteNoProjectFile(platform_, options_);
  RunProjects(std::move(projects), 0);
}

void ExtractionRun::RunProjects(std::vector<std::string> projects, int projectsBefore,
                                std::optional<std::vector<std::string>> only) {
  state_.projectOrdinal = projectsBefore;
  // The directory is listed once, before the first project; the loop walks
  // that list, so a listing written meanwhile is never taken for a project.
  // Its projects not handled still keep a listing from replacing them.
  projectFiles_ = std::move(projects);
  const RunContext run{platform_, reader_, writer_, settings_, options_, state_, projectFiles_};
  for (const std::string& project : only ? *only : projectFiles_) {
    state_.projectFile = project;
    ++state_.projectOrdinal;
    output_.Project(run);
  }
}

}  // namespace qorvex
