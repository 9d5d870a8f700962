// The texts of the command line: --help and the usage errors, in UTF-8, each
// message whole with its arguments. An argument of the user's is passed in as
// the terminal shows it (TerminalText::FromSystem).
#pragma once

#include <string>

namespace qorvex::usage {

// --help; no line is wider than 79 columns.
extern const char kHelp[];

// The line after every usage error.
inline constexpr char kTryHelp[] = "Try 'qorvex --help' for more information.";

std::string UnknownOption(const std::string& option);
std::string AmbiguousOption(const std::string& option, const std::string& candidates);
std::string NeedsArgument(const std::string& option);
std::string TakesNoArgument(const std::string& option);
// `choices` as "auto, gui or console".
std::string InvalidChoice(const std::string& option, const std::string& value,
                          const std::string& choices);
std::string InvalidJobs(const std::string& value, int most);
std::string JobsNeedYes();
std::string GrepOpensNoWindow();

}  // namespace qorvex::usage
