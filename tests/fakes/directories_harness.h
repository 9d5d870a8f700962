// A run over directories on the fake file system, as main wires it: one
// directory after the other, or side by side (`jobs`), the fake behind a lock
// that the threads share.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "directories/directory_runs.h"
#include "fakes/fake_held_logs.h"
#include "fakes/locked_file_system.h"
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
    return RunDirectories({shared, profile, ui, ui, launcher, out, catalogue}, held, settings,
                          output != nullptr ? *output : listing,
                          {std::move(roots), recursive, jobs, options}, means);
  }

  FakeFileSystem fs;
  FaultInjectionFileSystem faults{fs};
  LockedFileSystem shared{faults};
  FakeUserInterface ui;
  FakeProgramLauncher launcher;
  FakeByteSink out;
  Catalogue catalogue{Language::kJapanese};  // the design's texts
  ListingOutput listing;
  FakeHeldLogs held;
  IniProfileStore profile{shared, kWinIni};
  Settings settings;
  SideBySideMeans means;
};

}  // namespace qorvex
