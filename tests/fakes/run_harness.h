// A whole extraction run in one process, on the fake file system, with a
// scripted user, a recording launcher and the real profile store. The run
// reaches the fake through `faults`, which passes every call on until a test
// asks it to fail one.
#pragma once

#include <string>

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "fakes/fake_byte_sink.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_program_launcher.h"
#include "fakes/fake_user_interface.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/test_text.h"
#include "run/extraction_run.h"
#include "run/listing_output.h"
#include "run/run_to_end.h"
#include "settings/ini_profile_store.h"
#include "settings/settings.h"

namespace qorvex {

inline constexpr char kSettingsFile[] = "C:\\QORVEX\\QORVEX.INI";
inline constexpr char kWinIni[] = "C:\\WINDOWS\\WIN.INI";

// The opt-in options of the design's run with `threads` workers reading
// modules ahead from the first module, however small the project.
inline RunOptions WithWorkers(int threads, RunOptions options = {}) {
  options.threads = threads;
  options.aloneFor = {};
  return options;
}

struct RunHarness {
  // `options`: the opt-in ones, which the run keeps; `output`: the listing
  // of the design unless a test gives another.
  explicit RunHarness(RunOptions options = {}, RunOutput* output = nullptr)
      : run{{faults, profile, ui, ui, launcher, out, catalogue},
            reader,
            writer,
            settings,
            output != nullptr ? *output : listing,
            options} {
    fs.SetProgramDirectory("C:\\QORVEX");
    // A settings file that skips the dialog; tests that want it remove this.
    fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\n");
  }

  // Runs to the end as main does and answers the exit status.
  int Run() {
    const RunOutcome outcome = RunToEnd(run, reader, writer);
    endMessage = Japanese(outcome.messages);
    return outcome.exitStatus;
  }

  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  FakeUserInterface ui;
  FakeProgramLauncher launcher;
  FakeByteSink out;
  Catalogue catalogue{Language::kJapanese};  // the design's texts
  ListingOutput listing;
  IniProfileStore profile{faults, kWinIni};
  Settings settings;
  LineReader reader{faults};
  LineWriter writer{faults};
  ExtractionRun run;
  std::string endMessage;
};

}  // namespace qorvex
