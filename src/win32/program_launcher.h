// Starts viewers with CreateProcessW: no shell, the listing's name as one
// argument.
#pragma once

#include "platform/program_launcher.h"

namespace qorvex {

class Win32ProgramLauncher : public ProgramLauncher {
 public:
  // A program named without a directory is found as CreateProcessW finds the
  // first word of a command line (the directory of qorvex.exe, the system's,
  // PATH; ".exe" added when it has no extension), but never in the current
  // directory: that is the project's, which may come from anywhere, and a
  // NOTEPAD.EXE there must not stand in for the system's. The constructor
  // sets NoDefaultCurrentDirectoryInExePath for this; viewers inherit it.
  Win32ProgramLauncher();

  // The program starts in a normal window, in a console of its own if it is a
  // console program (so that it does not read the answers meant for qorvex),
  // and is not waited for.
  FileStatus StartProgram(const std::string& program, const std::string& fileName) override;
};

// `argument` quoted so that the C run-time of the started program gives it back
// as one argument, unchanged, whatever blanks, quotes or backslashes it holds.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace qorvex
