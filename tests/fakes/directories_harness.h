// A run over directories on the fake file system, one directory after the
// other, as main wires it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "directories/directory_runs.h"
#include "fakes/fake_held_logs.h"
#include "fakes/run_harness.h"

namespace qorvex {

struct DirectoriesHarness {
  DirectoriesHarness() {
    fs.SetProgramDirectory("C:\\QORVEX");
    fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\n");
  }
  // `output`: the listing of the design unless a test gives another.
  int Run(std::vector<std::string> roots, bool recursive = false, RunOptions options = {},
          RunOutput* output = nullptr, int jobs = 1) {
    return RunDirectories({faults, profile, ui, ui, launcher, out, catalogue}, held, settings,
                          output != nullptr ? *output : listing,
                          {std::move(roots), recursive, jobs, options});
  }

  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  FakeUserInterface ui;
  FakeProgramLauncher launcher;
  FakeByteSink out;
  Catalogue catalogue{Language::kJapanese};  // the design's texts
  ListingOutput listing;
  FakeHeldLogs held;
  IniProfileStore profile{faults, kWinIni};
  Settings settings;
};

}  // namespace qorvex
