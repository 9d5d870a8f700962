#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "channels/program_end.h"
#include "console/console_message.h"
#include "console/terminal_text.h"
#include "messages/catalogue.h"
#include "settings/settings_for_run.h"
#ifdef _WIN32
#include "win32/encoding.h"
#else
#include "posix/encoding.h"
#endif

namespace qorvex {
namespace {

// What getopt_long answers for each option: its short letter, or a number
// beyond every letter for an option with a long name alone.
enum OptionCode : int {
  kHelp = 'h',
  kVersion = 'V',
  kRecursive = 'r',
  kJobs = 'j',
  kOutput = 'o',
  kUi = 256,
  kYes,
  kQuiet,
  kVbp,
  kProcedures,
  kFormat,
  kExt,
  kString,
  kAutoOpen,
  kNoDialog,
  kThreads,
};

// Every code differs, so that any two long names a prefix fits are ambiguous
// to glibc and to mingw-w64's getopt alike.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"ui", required_argument, nullptr, kUi},
    {"yes", no_argument, nullptr, kYes},
    {"quiet", no_argument, nullptr, kQuiet},
    {"recursive", no_argument, nullptr, kRecursive},
    {"jobs", required_argument, nullptr, kJobs},
    {"threads", required_argument, nullptr, kThreads},
    {"vbp", no_argument, nullptr, kVbp},
    {"procedures", required_argument, nullptr, kProcedures},
    {"format", required_argument, nullptr, kFormat},
    {"output", required_argument, nullptr, kOutput},
    {"ext", required_argument, nullptr, kExt},
    {"string", required_argument, nullptr, kString},
    {"auto-open", required_argument, nullptr, kAutoOpen},
    {"no-dialog", no_argument, nullptr, kNoDialog},
    {nullptr, 0, nullptr, 0},
};
// The leading ':' makes a missing argument answer ':' rather than '?'.
constexpr char kShortOptions[] = ":hVrj:o:";

// Each directory running at once holds a thread and open files; far more of
// them than there are cores only runs out of descriptors.
constexpr int kMostJobs = 256;
// Past a few dozen the writing thread, not the readers, sets the pace.
constexpr int kMostThreads = 64;
const option* OptionOf(int code) {
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (o->val == code) return o;
  }
  return nullptr;
}

std::string LongName(int code) { return std::string("--") + OptionOf(code)->name; }

// The option as the user wrote it: its long name when the element began
// with "--", else its letter.
std::string Spelled(int code, std::string_view element) {
  if (element.starts_with("--")) return LongName(code);
  return {'-', static_cast<char>(code)};
}

// The long options whose names begin with the element's name, as "--a, --b"
// (a list of names, the same in every language).
std::string LongNamesBeginningWith(std::string_view element, int* count) {
  const std::string_view name = element.substr(2, element.find('=') - 2);
  std::string names;
  *count = 0;
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (!std::string_view(o->name).starts_with(name)) continue;
    names += (*count)++ == 0 ? "--" : ", --";
    names += o->name;
  }
  return names;
}

template <typename T>
struct Named {
  const char* name;
  T value;
};

// An option's value that it does not take: a message the terminal can show.
Message InvalidArgument(int code, const std::string& value, const std::string& takes) {
  return Message(MessageId::kInvalidArgument, {Utf8ToCp932(value), LongName(code), takes});
}

// Sets *out to the choice named `value`; else answers the problem.
template <typename T, std::size_t N>
std::optional<Message> Pick(int code, const std::string& value, const Catalogue& catalogue,
                            const Named<T> (&choices)[N], T* out) {
  static_assert(N >= 2 && N <= 4);
  std::vector<std::string> names;
  for (const Named<T>& choice : choices) {
    if (value == choice.name) {
      *out = choice.value;
      return std::nullopt;
    }
    names.emplace_back(choice.name);
  }
  constexpr MessageId kLists[] = {MessageId::kEitherOf, MessageId::kOneOfThree,
                                  MessageId::kOneOfFour};
  const MessageId list = kLists[N - 2];
  return InvalidArgument(code, value, catalogue.Text(Message(list, std::move(names))));
}

// The N of -j or --threads: false unless it is a whole number from 1 to `most`.
bool ParseCount(const std::string& text, int most, int* count) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > most) {
    return false;
  }
  *count = n;
  return true;
}

class Parser {
 public:
  Parser(const CommandLineIo& io, Options* options) : io_(io), options_(*options) {}

  int Parse(std::vector<std::string> args) {
    if (io_.slashQuestionIsHelp && AsksForHelpTheWindowsWay(args)) return Help();
    // getopt_long puts the elements of argv in another order, never the
    // strings themselves.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    // 0 restarts the scan at the first argument, in glibc and in mingw-w64's
    // BSD getopt alike; the problems are told in the program's own words.
    optind = 0;
    opterr = 0;
    for (int code;
         (code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
      const std::optional<Message> problem = code == '?' || code == ':'
                                                 ? Problem(argv[optind - 1])
                                                 : Take(code, optarg == nullptr ? "" : optarg);
      if (problem) return UsageError(*problem);
      if (stop_ >= 0) return stop_;
    }
    for (int i = optind; i < argc; ++i) {
      options_.directories.push_back(argv[i]);
      options_.overDirectories = true;
    }
    return CheckTogether();
  }

 private:
  static bool AsksForHelpTheWindowsWay(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
      if (args[i] == "/?") return true;
    }
    return false;
  }

  // The message's lines as the terminal shows them, each with its line end.
  std::string Shown(const Message& message) const {
    return ShownLines(io_.text, io_.catalogue.Lines(message));
  }

  int Help() {
    io_.out << Shown(MessageId::kUsage);
    return kExitHandled;
  }

  int UsageError(const Message& problem) {
    return PrintUsageError(io_.err, io_.text, io_.catalogue, problem);
  }

  // What getopt_long found wrong; `last` is the element it took last, which
  // holds the option for every problem but an unknown letter.
  Message Problem(std::string_view last) const {
    if (const option* known = OptionOf(optopt)) {
      // glibc and the BSD getopt differ in which of '?' and ':' they answer
      // for an argument given to an option that takes none.
      return Message(
          known->has_arg == no_argument ? MessageId::kTakesNoArgument : MessageId::kNeedsArgument,
          {Spelled(optopt, last)});
    }
    if (optopt != 0) {
      return Message(MessageId::kUnknownOption, {Utf8ToCp932({'-', static_cast<char>(optopt)})});
    }
    int count = 0;
    const std::string candidates = LongNamesBeginningWith(last, &count);
    const std::string given = Utf8ToCp932(std::string(last.substr(0, last.find('='))));
    if (count > 1) return Message(MessageId::kAmbiguousOption, {given, candidates});
    return Message(MessageId::kUnknownOption, {given});
  }

  // Answers the problem with the option, if any.
  std::optional<Message> Take(int code, const std::string& value) {
    switch (code) {
      case kHelp:
        stop_ = Help();
        return std::nullopt;
      case kVersion:
        io_.out << Shown(Message(MessageId::kVersion, {QORVEX_VERSION}));
        stop_ = kExitHandled;
        return std::nullopt;
      case kUi:
        return Pick<UiChoice>(
            code, value, io_.catalogue,
            {{"auto", UiChoice::kAuto}, {"gui", UiChoice::kGui}, {"console", UiChoice::kConsole}},
            &options_.ui);
      case kYes:
        options_.answerYes = true;
        return std::nullopt;
      case kQuiet:
        options_.quiet = true;
        return std::nullopt;
      case kRecursive:
        options_.recursive = true;
        options_.overDirectories = true;
        return std::nullopt;
      case kJobs:
        if (!ParseCount(value, kMostJobs, &options_.jobs)) {
          return Message(MessageId::kJobsOutOfRange,
                         {std::to_string(kMostJobs), Utf8ToCp932(value)});
        }
        options_.overDirectories = true;
        return std::nullopt;
      case kThreads:
        if (!ParseCount(value, kMostThreads, &options_.threads)) {
          return Message(MessageId::kThreadsOutOfRange,
                         {std::to_string(kMostThreads), Utf8ToCp932(value)});
        }
        return std::nullopt;
      case kVbp:
        options_.run.vbp = true;
        return std::nullopt;
      case kProcedures:
        return Pick<Procedures>(code, value, io_.catalogue,
                                {{"sub", Procedures::kSub}, {"all", Procedures::kAll}},
                                &options_.run.procedures);
      case kFormat:
        return Pick<OutputFormat>(code, value, io_.catalogue,
                                  {{"listing", OutputFormat::kListing},
                                   {"grep", OutputFormat::kGrep},
                                   {"json", OutputFormat::kJson},
                                   {"ctags", OutputFormat::kCtags}},
                                  &options_.format);
      case kOutput:
        if (value.empty())
          return InvalidArgument(code, value, io_.catalogue.Text(MessageId::kFileNameTaken));
        options_.output = value;
        return std::nullopt;
      case kExt:
      case kString:
      case kAutoOpen:
        return TakeSetting(code, value);
      case kNoDialog:
        options_.run.settings.noDialog = true;
        return std::nullopt;
    }
    return std::nullopt;
  }

  // A setting for this run: the text in CP932, as the settings hold it.
  std::optional<Message> TakeSetting(int code, const std::string& value) {
    SettingsForRun& settings = options_.run.settings;
    std::string text;
    if (!io_.text.ToCp932(value, &text)) return Invalid(code, value, MessageId::kNoCp932FormTaken);
    if (code == kString) {
      settings.string = StringForRun(text);
    } else if (code == kExt) {
      settings.extensions = ExtensionForRun(text);
      if (!settings.extensions) return Invalid(code, value, MessageId::kExtensionTaken);
    } else {
      settings.auto_open = AutoOpenForRun(text);
      if (!settings.auto_open) return Invalid(code, value, MessageId::kAutoOpenTaken);
    }
    return std::nullopt;
  }

  Message Invalid(int code, const std::string& value, MessageId takes) const {
    return InvalidArgument(code, value, io_.catalogue.Text(takes));
  }

  int CheckTogether() {
    // The listing goes beside each project, under a name of its own; one
    // file could not take the place of them all.
    if (options_.output && options_.format == OutputFormat::kListing) {
      return UsageError(MessageId::kOutputNeedsToolsFormat);
    }
    if (options_.format != OutputFormat::kListing) {
      if (options_.ui == UiChoice::kGui) return UsageError(MessageId::kToolsFormatOpensNoWindow);
      // It asks nothing and shows nothing but its lines and reports.
      options_.ui = UiChoice::kConsole;
    } else if (options_.jobs > 1 && !options_.answerYes) {
      // Questions of directories that run at the same time could not be asked
      // one after the other, nor answered knowing which directory asks.
      return UsageError(MessageId::kJobsNeedYes);
    }
    return -1;
  }

  const CommandLineIo& io_;
  Options& options_;
  int stop_ = -1;
};

}  // namespace

int ThreadsFor(const Options& options, int cores) {
  if (options.threads > 0) return options.threads;
  // Directories side by side each read with their share of the cores, so
  // that -j 8 on 16 cores runs 16 readers, not 128.
  const int jobs = std::max(1, options.jobs);
  return std::max(1, std::min(kMostReadersByDefault, cores / jobs));
}

void ChooseThreads(Options* options, int cores) {
  options->run.threads = ThreadsFor(*options, cores);
  options->run.cores = options->threads > 0 ? 0 : cores;
}

int ParseOptions(const std::vector<std::string>& args, const CommandLineIo& io, Options* options) {
  return Parser(io, options).Parse(args);
}

// One message with the hint below it, as GNU tools print a usage error.
int PrintUsageError(std::ostream& err, const TerminalText& text, const Catalogue& catalogue,
                    const Message& problem) {
  std::vector<std::string> lines = catalogue.Lines(problem);
  for (std::string& line : catalogue.Lines(MessageId::kTryHelp)) lines.push_back(line);
  err << ConsoleMessage(text, catalogue, lines);
  return kExitFailed;
}

}  // namespace qorvex
