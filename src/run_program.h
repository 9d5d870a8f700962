// The program's run once main has chosen the platform: the output chosen by
// the options, the extraction to its end, and the message of a run that
// ended early on the error stream and through the front end (ShowEnd).
#pragma once

#include <ostream>
#include <string>

namespace qorvex {

class Catalogue;
class FileSystem;
class OutputFile;
class ProfileStore;
class ProgramLauncher;
class RunLog;
class StandardStreamBuffer;
class TerminalText;
class UserInterface;
struct Options;

// -o FILE: the new file that takes FILE's place, created by main, and FILE
// as messages name it (CP932).
struct OutputToFile {
  OutputFile& file;
  std::string name;
};

// The standard streams as the run writes them: `out` takes an output for
// tools unless `toFile` does, `err` the held logs of -j and the message of a
// run that ended early.
struct RunStreams {
  StandardStreamBuffer& out;
  std::ostream& err;
  OutputToFile* toFile = nullptr;
};

// Answers the exit status. The directories of `options` are names of `fs`.
// With --yes every question of `ui` is answered OK and logged to `log`. When
// a standard stream is lost the run stops, answering 0, and the check of
// both streams at the program's end (FlushStandardStreams) gives the status.
// With `toFile`, its file is put in place when the run ends with status 0
// and dropped otherwise, so that FILE is whole, old or new; a failure to
// write or place it answers 2, its message naming FILE on `err`.
int RunProgram(FileSystem& fs, ProfileStore& profile, UserInterface& ui, RunLog& log,
               ProgramLauncher& launcher, RunStreams streams, const TerminalText& text,
               const Catalogue& catalogue, const Options& options);

}  // namespace qorvex
