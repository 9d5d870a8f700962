// The program's run once main has chosen the platform: the output chosen by
// the options, the extraction to its end, and the message of a run that
// ended early on the error stream.
#pragma once

#include <vector>

#include "messages/message.h"

namespace qorvex {

class Catalogue;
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
               ProgramLauncher& launcher, const TerminalText& text, const Catalogue& catalogue,
               const Options& options);

// "qorvex: " and the messages on the error stream, shown through `text`.
void PrintError(const TerminalText& text, const Catalogue& catalogue,
                const std::vector<Message>& messages);

}  // namespace qorvex
