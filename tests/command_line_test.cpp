/*
 * Checks how a command line becomes finished options. Parse runs ParseOptions against string
 * streams and hands back its stop value, both outputs and the options; Summary turns those options
 * into one line that a table can compare. Table-driven tests then cover accepted arguments, usage
 * errors, and help or version. Two more tests take another route: one fills Options by hand to see
 * how threads are shared out, the other measures the help text in both languages.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "console/terminal_text.h"
#include "fakes/test_text.h"
#include "messages/catalogue.h"

namespace qorvex {
namespace {

struct Parsed {
  // -1 lets the run go on, 0 ends it after help or version, 2 ends it after a usage error.
  int stop;
  std::string out;
  std::string err;
  Options options;
};

Parsed Parse(std::vector<std::string> args, bool slashQuestionIsHelp = false) {
  // The program's name goes first, as in argv; without it the first real argument would stand in
  // its place. args is a copy, so the caller's table stays as it was.
  args.insert(args.begin(), "qorvex");
  const TerminalText text("UTF-8");
  const Catalogue japanese(Language::kJapanese);
  std::ostringstream out, err;
  Parsed parsed{};
  parsed.stop =
      ParseOptions(args, {text, japanese, out, err, slashQuestionIsHelp}, &parsed.options);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// The options that differ from the defaults, in one line.
std::string Summary(const Options& o) {
  // The pieces follow this fixed order, not that of the arguments: "--procedures=all --vbp" gives
  // "vbp all". Each starts with a space, which the last line cuts off again.
  std::string s;
  if (o.ui != UiChoice::kAuto) s += o.ui == UiChoice::kGui ? " gui" : " console";
  if (o.answerYes) s += " yes";
  if (o.quiet) s += " quiet";
  if (o.recursive) s += " r";
  if (o.jobs != 1) s += " j" + std::to_string(o.jobs);
  if (o.threads != 0) s += " threads" + std::to_string(o.threads);
  if (o.run.vbp) s += " vbp";
  if (o.run.procedures == Procedures::kAll) s += " all";
  if (o.format == OutputFormat::kGrep) s += " grep";
  if (o.format == OutputFormat::kJson) s += " json";
  if (o.format == OutputFormat::kCtags) s += " ctags";
  if (o.output) s += " o=" + *o.output;
  const SettingsForRun& run = o.run.settings;
  if (run.extensions) s += " ext=" + *run.extensions;
  if (run.string) s += " string=" + *run.string;
  if (run.auto_open) s += " auto-open=" + *run.auto_open;
  if (run.noDialog) s += " no-dialog";
  // Shown apart from the list itself, because the flag can be set with no directory named: "-rj4
  // --yes" gives "dirs:" with nothing in brackets.
  if (o.overDirectories) s += " dirs:";
  for (const std::string& d : o.directories) s += "[" + d + "]";
  // substr(1) on an empty string would throw, so options left at their defaults answer the empty
  // string as it is.
  return s.empty() ? s : s.substr(1);
}

// Among the rules held here: a long name may be shortened while it stays unique ("--jo=4"), a
// repeated option takes its last value ("--ui=gui --ui=auto" is the default again), and after "--"
// everything is a directory. Values are also normalised: "007" becomes 7, an empty --string
// becomes 0, and a full-width extension becomes "TXT". A --format for tools brings the console
// with it, though no --ui was given.
TEST(CommandLineTest, OptionsAsGetoptLongTakesThem) {
  struct Case {
    std::vector<std::string> args;
    std::string options;
  } cases[] = {
      {{}, ""},
      {{"-rj4", "--yes"}, "yes r j4 dirs:"},
      {{"-rj", "4", "--yes"}, "yes r j4 dirs:"},
      {{"--jobs", "4", "--yes"}, "yes j4 dirs:"},
      {{"--jobs=4", "--yes"}, "yes j4 dirs:"},
      {{"--jo=4", "--ye", "--q", "--rec"}, "yes quiet r j4 dirs:"},
      {{"--ui", "console"}, "console"},
      {{"--ui=gui", "--ui=auto"}, ""},
      {{"--procedures=all", "--vbp"}, "vbp all"},
      {{"--format=grep", "-j8"}, "console j8 grep dirs:"},
      {{"--threads=1"}, "threads1"},
      {{"--threads", "64", "-j2", "--yes"}, "yes j2 threads64 dirs:"},
      {{"a", "-r", "b"}, "r dirs:[a][b]"},
      {{"--format=ctags", "-ro", "tags"}, "console r ctags o=tags dirs:"},
      {{"--format=json", "--out", "-", "-o", "a.json"}, "console json o=a.json"},
      // Project files and directories alike, as given; the run tells them apart.
      {{"ORDERS.MAK", "--vbp", "sub/Inventory.vbp", "b"},
       "vbp dirs:[ORDERS.MAK][sub/Inventory.vbp][b]"},
      {{"--", "-r", "--yes"}, "dirs:[-r][--yes]"},
      {{"-"}, "dirs:[-]"},
      {{"/?"}, "dirs:[/?]"},
      // Settings for the run, in CP932 as the settings hold them.
      {{"--ext=SUB", "--string=", "--auto-open=007", "--no-dialog"},
       "ext=SUB string=0 auto-open=7 no-dialog"},
      {{"--ext", "ＴＸＴ", "--string", "★ 消費税", "--no"},
       "ext=TXT string=" + Sjis("★ 消費税") + " no-dialog"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.stop, -1) << c.options << ": " << parsed.err;
    EXPECT_EQ(Summary(parsed.options), c.options);
    // Joined, so that one check shows both streams empty.
    EXPECT_EQ(parsed.out + parsed.err, "");
  }
}

// The message names the option as far as it was understood: "--frob=1" is reported without its
// value, "--ver=2" under its full name --version, and "-rx" by the failing letter alone. The cases
// with -j and a bad number carry --yes as well, so that the number is the one thing wrong with
// them.
TEST(CommandLineTest, UsageErrorsNameTheProblemInOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frob=1"}, "unknown option '--frob'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-rx"}, "unknown option '-x'"},
      {{"--v"}, "option '--v' is ambiguous: --version, --vbp"},
      {{"--jobs"}, "option '--jobs' needs an argument"},
      {{"--yes", "-j"}, "option '-j' needs an argument"},
      {{"--yes=1"}, "option '--yes' takes no argument"},
      {{"--ver=2"}, "option '--version' takes no argument"},
      {{"--ui=web"}, "invalid argument 'web' for '--ui' (auto, gui or console)"},
      {{"--procedures="}, "invalid argument '' for '--procedures' (sub or all)"},
      {{"--format", "xml"}, "invalid argument 'xml' for '--format' (listing, grep, json or ctags)"},
      {{"-j0", "--yes"}, "the number of jobs must be a whole number from 1 to 256, not '0'"},
      {{"-j257", "--yes"}, "the number of jobs must be a whole number from 1 to 256, not '257'"},
      {{"-j2x", "--yes"}, "the number of jobs must be a whole number from 1 to 256, not '2x'"},
      {{"--threads=0"}, "the number of threads must be a whole number from 1 to 64, not '0'"},
      {{"--threads=65"}, "the number of threads must be a whole number from 1 to 64, not '65'"},
      {{"--threads="}, "the number of threads must be a whole number from 1 to 64, not ''"},
      {{"-rj", "2"}, "-j above 1 needs --yes (or a --format for tools, which asks nothing)"},
      {{"--format=json", "--ui=gui"}, "a --format for tools opens no window"},
      {{"-o", "x.txt"},
       "-o writes a --format for tools (grep, json, ctags); the listing goes beside each project"},
      {{"--format=grep", "--output="}, "invalid argument '' for '--output' (a file's name)"},
      {{"--format=grep", "-o"}, "option '-o' needs an argument"},
      {{"--ext="},
       "invalid argument '' for '--ext' (an extension, not empty, without '/' or '\\')"},
      {{"--ext=TXT/../x"},
       "invalid argument 'TXT/../x' for '--ext' (an extension, not empty, without '/' or '\\')"},
      {{"--auto-open=1.5"},
       "invalid argument '1.5' for '--auto-open' (a whole number: 0 none, 1 the first, 999 all)"},
      {{"--auto-open"}, "option '--auto-open' needs an argument"},
      {{"--string=café"},
       "invalid argument 'caf?' for '--string' (a character with no Shift_JIS (CP932) form)"},
      // A control character is shown, never sent to the terminal.
      {{"--\x1b[2J"}, "unknown option '--^[[2J'"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.stop, 2) << c.problem;
    // Compared whole, so a second message or a further line would fail the case.
    EXPECT_EQ(parsed.err, std::string("qorvex: ") + c.problem +
                              "\nTry 'qorvex --help' for more information.\n");
    EXPECT_EQ(parsed.out, "");
  }
}

// The default takes a core a thread and shares them among the
// directories that -j runs at once, at most 8 each; --threads is taken as
// it is.
TEST(CommandLineTest, ThreadsForEachProjectByDefaultShareTheCores) {
  // Worked from the table: 15 cores for 2 jobs give 15 / 2 = 7 threads; 15 cores for one job are
  // cut to 8; 8 cores for 256 jobs would give 0 and are raised to 1. A given --threads 8 with 8
  // jobs stays 8, though 16 cores are fewer than the 64 threads this makes.
  struct Case {
    int threads;  // --threads, 0 when not given
    int jobs;
    int cores;
    int expected;
  } cases[] = {
      {0, 1, 1, 1},  {0, 1, 6, 6},   {0, 1, 15, 8},  {0, 1, 64, 8}, {0, 4, 16, 4},
      {0, 2, 15, 7}, {0, 15, 15, 1}, {0, 256, 8, 1}, {3, 1, 1, 3},  {8, 8, 16, 8},
  };
  for (const Case& c : cases) {
    // Filled by hand and not parsed, so jobs above 1 need no --yes here.
    Options options;
    options.threads = c.threads;
    options.jobs = c.jobs;
    EXPECT_EQ(ThreadsFor(options, c.cores), c.expected)
        << c.threads << " threads, -j " << c.jobs << ", " << c.cores << " cores";
    // ChooseThreads must come to the same number as ThreadsFor and leave it in the run's own
    // options.
    ChooseThreads(&options, c.cores);
    EXPECT_EQ(options.run.threads, c.expected);
    // The last directories side by side share the cores only by default.
    EXPECT_EQ(options.run.cores, c.threads > 0 ? 0 : c.cores);
  }
}

// Arguments are taken from left to right, and help or version ends the parse at once: the unknown
// option behind "-h" is not reported. What comes before must still be valid, as the "-r" in "-rh"
// is.
TEST(CommandLineTest, HelpAndVersionStopBeforeAnyLaterProblem) {
  struct Case {
    std::vector<std::string> args;
    bool slashQuestionIsHelp;
    bool help;
  } cases[] = {
      {{"-h", "--frobnicate"}, false, true},
      {{"--help"}, false, true},
      {{"--he"}, false, true},
      {{"-rh"}, false, true},
      {{"/?"}, true, true},
      {{"-r", "/?"}, true, true},
      {{"-V", "-x"}, false, false},
      {{"--version"}, false, false},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args, c.slashQuestionIsHelp);
    EXPECT_EQ(parsed.stop, 0) << c.args[0];
    EXPECT_EQ(parsed.err, "");
    if (c.help) {
      EXPECT_EQ(parsed.out, Japanese(MessageId::kUsage) + "\n");
    } else {
      // The first line break being the last character proves that the version is exactly one line.
      EXPECT_TRUE(parsed.out.starts_with("qorvex ") &&
                  parsed.out.find('\n') == parsed.out.size() - 1)
          << parsed.out;
    }
  }
  // After "--" even "/?" is a directory, also where it would otherwise ask for help.
  EXPECT_EQ(Summary(Parse({"--", "/?"}, true).options), "dirs:[/?]");
}

TEST(CommandLineTest, HelpFitsEightyColumnsInEitherLanguage) {
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    // In CP932 a character's bytes are its columns.
    for (const std::string& line : Catalogue(language).Lines(MessageId::kUsage)) {
      // 79 and not 80, so that the last column stays free.
      EXPECT_LE(line.size(), 79u) << line;
    }
  }
}

}  // namespace
}  // namespace qorvex
