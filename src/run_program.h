// The program's run once main has chosen the platform: the output chosen by
// the options, the extraction to its end, and the message of a run that
// ended early on the error stream.
#pragma once

namespace qorvex {

class FileSystem;
class ProfileStore;
class ProgramLauncher;
class TerminalText;
class UserInterface;
struct Options;

// Answers the exit status. The directories of `options` are names of `fs`.
int RunProgram(FileSystem& fs, ProfileStore& profile, UserInterface& ui, ProgramLauncher& launcher,
               const TerminalText& text, const Options& options);

}  // namespace qorvex
