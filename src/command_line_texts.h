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
// `takes` says what the option takes: "auto, gui or console".
std::string InvalidArgument(const std::string& option, const std::string& value,
                            const std::string& takes);
// What --ext and --auto-open take, and what no text of the core can hold.
inline constexpr char kExtensionTaken[] = "an extension, not empty, without '/' or '\\'";
inline constexpr char kAutoOpenTaken[] = "a whole number: 0 none, 1 the first, 999 all";
inline constexpr char kNoCp932Form[] = "a character with no Shift_JIS (CP932) form";
std::string InvalidJobs(const std::string& value, int most);
std::string JobsNeedYes();
std::string GrepOpensNoWindow();

}  // namespace qorvex::usage
