/*
 * Holds the --help text and puts together the wording of usage errors from strings the caller
 * hands over. The builders keep no state, check nothing and quote their arguments as they stand,
 * so a value must be made fit for the terminal before the call. They return the bare problem, with
 * no prefix and no line end, which the printing code has to add.
 */
#include "command_line_texts.h"

namespace qorvex::usage {

// The literals join into one string, so each line carries its own \n, the last included. The limit
// of 256 jobs is spelled out here, while InvalidJobs is given its limit as `most`: a change has to
// reach both.
const char kHelp[] =
    "Usage: qorvex [OPTION]... [DIR]...\n"
    "Writes NAME.TXT beside every NAME.mak of the current directory, or of each\n"
    "DIR in turn: the Sub lines of each module the project lists, with module and\n"
    "project line counts.\n"
    "\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "      --ui=WHICH         auto (the default): windows when a display is there,\n"
    "                         else the console; gui: windows; console: questions\n"
    "                         on stderr, answers from stdin\n"
    "      --yes              answer OK to every question (each is still shown)\n"
    "      --quiet            no status line, closing line or --yes answers;\n"
    "                         a question asked and every error are still shown\n"
    "  -r, --recursive        every directory under each DIR (or the current one)\n"
    "                         that holds a project, in byte order of their paths\n"
    "  -j, --jobs=N           up to N directories at once (1 to 256; above 1 needs\n"
    "                         --yes), each one's messages printed whole\n"
    "      --vbp              VB 4-6 projects (NAME.vbp) too, beside NAME.mak\n"
    "      --procedures=WHICH sub (the default): the lines that begin with \"Sub \";\n"
    "                         all: every line that opens a Sub, Function or\n"
    "                         Property\n"
    "      --format=FORMAT    listing (the default); grep: no listing, nothing on\n"
    "                         the disk changed, PATH:LINE:TEXT on stdout for every\n"
    "                         selected line (vim -q), never a question\n"
    "\n"
    "Settings for this run only, in place of the settings file's, never stored;\n"
    "any of them skips the settings dialog:\n"
    "      --ext=EXT          the listings' extension (TXT)\n"
    "      --string=TEXT      also the lines that hold TEXT; --string= for none\n"
    "      --auto-open=N      open the first N listings (0 none, 999 all)\n"
    "      --no-dialog        the settings file's settings as they are\n"
    "\n"
    "After each listing the console prints one line on stderr: the listing, its\n"
    "module count and its total line count.\n"
    "Exit status: 0 every project handled, 1 cancelled, 2 file or usage error.\n";

std::string UnknownOption(const std::string& option) { return "unknown option '" + option + "'"; }

std::string AmbiguousOption(const std::string& option, const std::string& candidates) {
  // `candidates` goes in as one ready string, so the caller chooses the separators.
  return "option '" + option + "' is ambiguous: " + candidates;
}

std::string NeedsArgument(const std::string& option) {
  return "option '" + option + "' needs an argument";
}

std::string TakesNoArgument(const std::string& option) {
  return "option '" + option + "' takes no argument";
}

std::string InvalidArgument(const std::string& option, const std::string& value,
                            const std::string& takes) {
  // The value comes before the option in the text but after it in the parameters; both are
  // strings, so a swap would still compile. For --ui, x and "auto, gui or console" the result is:
  // invalid argument 'x' for '--ui' (auto, gui or console).
  return "invalid argument '" + value + "' for '" + option + "' (" + takes + ")";
}

// `value` stays text because what was typed may be no number at all, or one too large for an int.
std::string InvalidJobs(const std::string& value, int most) {
  return "the number of jobs must be a whole number from 1 to " + std::to_string(most) + ", not '" +
         value + "'";
}

std::string JobsNeedYes() {
  return "-j above 1 needs --yes (or --format=grep, which asks nothing)";
}

std::string GrepOpensNoWindow() { return "--format=grep opens no window"; }

}  // namespace qorvex::usage
