// A whole extraction run through the POSIX layer in the current directory,
// with a scripted user, a recording launcher and a program directory of the
// test's choosing, so that the settings file is the test's own.
#pragma once

#include <filesystem>
#include <string>

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "fakes/fake_byte_sink.h"
#include "fakes/fake_program_launcher.h"
#include "fakes/fake_user_interface.h"
#include "fakes/test_text.h"
#include "platform/program_launcher.h"
#include "posix/encoding.h"
#include "posix/file_system.h"
#include "run/extraction_run.h"
#include "run/listing_output.h"
#include "run/run_to_end.h"
#include "settings/ini_profile_store.h"
#include "settings/settings.h"

namespace qorvex {

class TempProgramFileSystem : public PosixFileSystem {
 public:
  // `dir` is given as the system names it, as /proc/self/exe would.
  explicit TempProgramFileSystem(const std::filesystem::path& dir)
      : dir_(NameFromNative(dir.string())) {}
  std::string ProgramDirectory() override { return dir_; }

 private:
  std::string dir_;
};

struct PosixRun {
  // `winIni`: the Windows profile, as the system names it; none when empty.
  explicit PosixRun(const std::filesystem::path& programDirectory,
                    const std::filesystem::path& winIni = {})
      : fileSystem(programDirectory), profile(fileSystem, NameFromNative(winIni.string())) {}

  // Runs to the end as main does and answers the exit status.
  int Run() { return RunWith(launcher); }
  int RunWith(ProgramLauncher& viewers) {
    ExtractionRun run({fileSystem, profile, ui, ui, viewers, out, Japanese()}, reader, writer,
                      settings, listing);
    const RunOutcome outcome = RunToEnd(run, reader, writer);
    endMessage = Japanese(outcome.messages);
    return outcome.exitStatus;
  }

  TempProgramFileSystem fileSystem;
  FakeUserInterface ui;
  FakeProgramLauncher launcher;
  FakeByteSink out;
  ListingOutput listing;
  IniProfileStore profile;
  Settings settings;
  LineReader reader{fileSystem};
  LineWriter writer{fileSystem};
  std::string endMessage;
};

}  // namespace qorvex
