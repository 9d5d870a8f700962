// The program's run once main has chosen the platform: the output chosen by
// the options, the extraction to its end, and the message of a run that
// ended early on the error stream.
#pragma once

namespace qorvex {

class FileSystem;
class ProfileStore;
class ProgramLauncher;
class RunLog;
class TerminalText;
class UserInterface;
struct Options;

// Answers the exit status. The directories of `options` are names of `fs`.
// With --yes every question of `ui` is answered OK and logged to `log`.
int RunProgram(FileSystem& fs, ProfileStore& profile, UserInterface& ui, RunLog& log,
               ProgramLauncher& launcher, const TerminalText& text, const Options& options);

}  // namespace qorvex
