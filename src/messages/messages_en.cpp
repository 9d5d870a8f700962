// The English texts, for a run whose language is English. They keep to the
// room the windows' layout gives the Japanese ones (settings/window_layout.h):
// a label beside a box, the button and the progress window's text are short.
#include "messages/templates.h"

namespace qorvex {

// Maps the id to a string literal. The pointer stays valid for the whole run and is not the
// caller's to free. Texts with %1 to %3 are unfinished: the catalogue puts the arguments in
// afterwards, so the numbers must agree with the order in which a message's arguments are given
// and with JapaneseTemplate, which serves the same ids.
const char* EnglishTemplate(MessageId id) {
  // There is no default label, so a compiler that warns about unhandled enumerators can name an id
  // added to MessageId without an English text.
  switch (id) {
    case MessageId::kProgramTitle:
      return "QORVEX";
    case MessageId::kOkButton:
      return "OK";
    case MessageId::kCancelButton:
      return "Cancel";
    case MessageId::kDialogTitle:
      return "Settings";
    case MessageId::kDialogDone:
      return "Done";
    case MessageId::kDialogInformation:
      // The version is written into this text, while kVersion takes its own as %1, so a change of
      // one does not reach the other.
      return "QORVEX for Windows Ver.02";
    case MessageId::kLabelExtensions:
      return "Listing extension";
    case MessageId::kLabelAutoOpen:
      return "Open listing";
    case MessageId::kLabelString:
      return "String";
    case MessageId::kLabelSettei:
      return "Show this dialog";
    case MessageId::kChoiceTxt:
      return "TXT";
    case MessageId::kChoiceSub:
      return "SUB";
    case MessageId::kChoiceNone:
      return "None";
    case MessageId::kChoiceAll:
      return "All";
    case MessageId::kChoiceOne:
      return "First";
    case MessageId::kChoiceStar:
      // The character is spelled as its two CP932 bytes, so the result does not depend on the
      // encoding this source is saved or compiled in.
      return
          // ★
          "\x81\x9a";
    case MessageId::kChoiceEveryStart:
      return "Always";
    case MessageId::kChoiceNever:
      return "Never";
    case MessageId::kProgressTitle:
      return "Form3";
    // No descender: the progress window shows its label's text down to the
    // last row it has room for, where the "g" of "Running" was cut.
    case MessageId::kRunning:
      return "Pass 1";
    case MessageId::kSecondPass:
      // Keeps to the same rule as "Pass 1": no letter reaches below the line.
      return "Pass 2";
    case MessageId::kAskOverwrite:
      return "A file named like the listing (%1) exists\n"
             "\n"
             "Overwrite it?";
    case MessageId::kAskSkipMissingModule:
      // The numbers name arguments, not places in the sentence: the project is the first argument
      // although it is read second. With A.MAK and B.BAS the first line becomes "Module (B.BAS) of
      // project file (A.MAK)".
      return "Module (%2) of project file (%1)\n"
             "is missing.\n"
             "\n"
             "Skip it?";
    case MessageId::kAskSkipBinaryModule:
      return "Module (%2) of project file (%1)\n"
             "is saved as binary.\n"
             "\n"
             "Skip it?";
    case MessageId::kMissingModuleNotice:
      // Takes its arguments in the same order as kAskSkipMissingModule, but states the fact on one
      // line and asks nothing.
      return "Module (%2) of project file (%1) is missing.";
    case MessageId::kBinaryModuleNotice:
      return "Module (%2) of project file (%1) is saved as binary.";
    case MessageId::kListingIsSource:
      // Adjacent literals are joined with nothing between them, so the space after "is" has to
      // stay inside the first one.
      return "Listing file (%1) is the project file or one of its modules. This project is "
             "skipped.";
    case MessageId::kListingOfOtherProject:
      return "Listing file (%1) is the listing of project file (%2). This project is skipped.";
    case MessageId::kViewerCannotStart:
      return "Cannot start the viewer (%1): %2";
    case MessageId::kListingWritten:
      return "Listing file (%1) written: %2 modules, %3 lines in all";
    case MessageId::kDirectoryMissing:
      return "Directory (%1) does not exist.";
    case MessageId::kDirectoryUnreadable:
      return "Cannot read directory (%1): %2";
    case MessageId::kProjectFileMissing:
      return "Project file (%1) does not exist.";
    case MessageId::kNoProjectFile:
      return "No project file (%1) was found.";
    case MessageId::kFewerThreads:
      // %1 is the number before and %2 the number after: 8 and 3 give "reduced from 8 to 3".
      return "Cannot start a thread: directories at once reduced from %1 to %2.";
    case MessageId::kOutOfMemory:
      return "Out of memory.";
    case MessageId::kOutOfMemoryInProject:
      return "Out of memory while handling project file (%1).";
    case MessageId::kCannotRead:
      // The file comes first and the reason second, the order in which FileStatus::Failure takes
      // its texts too. The close, create and write texts below share it.
      return "Cannot read file (%1): %2";
    case MessageId::kCannotClose:
      return "Cannot close file (%1): %2";
    case MessageId::kCannotCreate:
      return "Cannot create file (%1): %2";
    case MessageId::kCannotWrite:
      return "Cannot write to file (%1): %2";
    case MessageId::kTooManyFilesOpen:
      // The reason is part of the sentence here, so the file's name is the one argument.
      return "Cannot create file (%1): too many files are open at once";
    case MessageId::kOpenedOnlyLater:
      return "Cannot read file (%1): it could be opened only a moment later";
    case MessageId::kFileShrank:
      return "Cannot read file (%1): it became shorter while it was read";
    case MessageId::kPathNotLookedUp:
      return "Cannot look up the path on the disk of file (%1)";
    case MessageId::kFileChanged:
      return "Cannot read file (%1): it was rewritten while it was read";
    case MessageId::kKeptAsItWas:
      // This promise rests on OutputFile: the bytes go to a new file beside the name, and the name
      // leads to the earlier file until Close() succeeds.
      return "File (%1) is as it was. What was being written is not saved.";
    case MessageId::kConsolePrefix:
      // The closing space is part of the prefix and keeps it apart from the text that follows.
      return "qorvex: ";
    case MessageId::kHeldOpenReason:
      // Begins in lower case so that it can follow a colon, as the %2 of "Cannot write to file
      // (%1): %2" does.
      return "another program holds this file open; close that program, then run again.";
    case MessageId::kReadOnlyReason:
      return "the file is read-only (attrib -r makes it writable).";
    case MessageId::kNotARegularFileReason:
      return "it is no regular file (a device, a FIFO or a socket); name a file to write.";
    case MessageId::kAnsweredYes:
      // A hex escape runs on for as long as hex digits follow. The space after \xa8 ends it here.
      return
          // → OK (--yes)
          "\x81\xa8 OK (--yes)";
    case MessageId::kAnswerPrompt:
      return "[OK: Enter/1/y  Cancel: 2/n] ";
    case MessageId::kCancelledAtEndOfInput:
      // The space after the arrow matters: with "Cancel" directly behind it, the C and the a would
      // be read as further digits of the \xa8 escape.
      return
          // → Cancel (end of input)
          "\x81\xa8 Cancel (end of input)";
    case MessageId::kFormTitle:
      return "QORVEX Settings";
    case MessageId::kFormPrompt:
      // The range 1-4 is repeated in kFormWhichBox and matches the four kLabel texts; a setting
      // added to the form changes all of these together.
      return "[Enter: Done  1-4: change that setting] ";
    case MessageId::kFormWhichBox:
      return "Enter a number from 1 to 4, or an empty line (Done).";
    case MessageId::kBoxPrompt:
      // The prompt tells the user how to type a text that looks like a choice: "2" chooses number
      // 2, while "=2" enters the text 2.
      return "[number: choose  Enter: keep  else: typed (after =, digits too)] ";
    case MessageId::kClosedAtEndOfInput:
      return
          // → closed (end of input)
          "\x81\xa8 closed (end of input)";
    case MessageId::kNotCp932:
      return "Some characters cannot be written in CP932.";
    case MessageId::kUsage:
      // One long literal, each line ending in \n except the last. The limits 256 and 64 are plain
      // text here, while kJobsOutOfRange and kThreadsOutOfRange take theirs as %1, so a new limit
      // must be written in here by hand. A percent sign followed by a digit would be taken for an
      // argument.
      return "Usage: qorvex [OPTION]... [DIR | PROJECT]...\n"
             "Writes NAME.TXT beside every NAME.mak of the current directory, or of each\n"
             "DIR in turn: the Sub lines of each module the project lists, with module and\n"
             "project line counts. A PROJECT (NAME.mak, or NAME.vbp with --vbp) is run\n"
             "alone, in its own directory.\n"
             "\n"
             "  -h, --help             show this help and exit\n"
             "  -V, --version          show the version and exit\n"
             "      --ui=WHICH         auto (the default): windows when a display is there,\n"
             "                         else the console; gui: windows; console: questions\n"
             "                         on stderr, answers from stdin\n"
             "      --yes              answer OK to every question (each is still shown)\n"
             "      --quiet            no status line or closing line; a question asked,\n"
             "                         what --yes answered (a line each) and every error\n"
             "                         are still shown\n"
             "  -r, --recursive        every directory under each DIR (or the current one)\n"
             "                         that holds a project, in byte order of their paths\n"
             "  -j, --jobs=N           up to N directories at once (1 to 256; above 1 needs\n"
             "                         --yes), each one's messages printed whole\n"
             "      --threads=N        N threads read each project's modules ahead (1 to\n"
             "                         64; default: one a core, at most 8, shared by -j)\n"
             "      --vbp              VB 4-6 projects (NAME.vbp) too, beside NAME.mak\n"
             "      --procedures=WHICH sub (the default): the lines that begin with \"Sub \";\n"
             "                         all: every line that opens a Sub, Function or\n"
             "                         Property\n"
             "      --format=FORMAT    listing (the default); for tools, no listing, nothing\n"
             "                         on the disk changed, never a question, on stdout\n"
             "                         for every selected line: grep: PATH:LINE:TEXT\n"
             "                         (vim -q); json: a JSON object (JSON Lines); ctags:\n"
             "                         a sorted tags file of every procedure (vim -t)\n"
             "  -o, --output=FILE      a format for tools into FILE, not on stdout: a new\n"
             "                         file beside it takes its place once the run ends\n"
             "                         with status 0; else FILE is left as it was\n"
             "\n"
             "Settings for this run only, in place of the settings file's, never stored;\n"
             "any of them skips the settings dialog:\n"
             "      --ext=EXT          the listings' extension (TXT)\n"
             "      --string=TEXT      also the lines that hold TEXT; --string= for none\n"
             "      --auto-open=N      open the first N listings (0 none, 999 all)\n"
             "      --no-dialog        the settings file's settings as they are\n"
             "\n"
             "On a terminal the status line shows the project and its module [n/N], cut\n"
             "to the terminal's width. After each listing the console prints one line on\n"
             "stderr: the listing, its module count and its total line count; a run that\n"
             "finds no project file says so.\n"
             "Exit status: 0 every project handled, 1 cancelled, 2 file or usage error.";
    case MessageId::kTryHelp:
      return "Try 'qorvex --help' for more information.";
    case MessageId::kVersion:
      return "qorvex %1";
    case MessageId::kUnknownOption:
      return "unknown option '%1'";
    case MessageId::kAmbiguousOption:
      return "option '%1' is ambiguous: %2";
    case MessageId::kNeedsArgument:
      return "option '%1' needs an argument";
    case MessageId::kTakesNoArgument:
      return "option '%1' takes no argument";
    case MessageId::kInvalidArgument:
      // %3 stands in brackets, so it has to be a phrase and not a sentence. With x, --auto-open
      // and the text of kAutoOpenTaken it ends "for '--auto-open' (a whole number: 0 none, 1 the
      // first, 999 all)".
      return "invalid argument '%1' for '%2' (%3)";
    case MessageId::kEitherOf:
      // A list has one template per length because the commas and the "or" belong to the language.
      // Four names give "listing, grep, json or ctags".
      return "%1 or %2";
    case MessageId::kOneOfThree:
      return "%1, %2 or %3";
    case MessageId::kOneOfFour:
      return "%1, %2, %3 or %4";
    case MessageId::kExtensionTaken:
      // Either separator would turn the listing's name into a path through another directory. The
      // doubled backslash is one character in the text.
      return "an extension, not empty, without '/' or '\\'";
    case MessageId::kAutoOpenTaken:
      return "a whole number: 0 none, 1 the first, 999 all";
    case MessageId::kNoCp932FormTaken:
      return "a character with no Shift_JIS (CP932) form";
    case MessageId::kJobsOutOfRange:
      // The limit comes first and the rejected value second: 256 and 300 give "from 1 to 256, not
      // '300'".
      return "the number of jobs must be a whole number from 1 to %1, not '%2'";
    case MessageId::kFileNameTaken:
      return "a file's name";
    case MessageId::kThreadsOutOfRange:
      return "the number of threads must be a whole number from 1 to %1, not '%2'";
    case MessageId::kToolsFormatOpensNoWindow:
      return "a --format for tools opens no window";
    case MessageId::kOutputNeedsToolsFormat:
      return "-o writes a --format for tools (grep, json, ctags); the listing goes beside each "
             "project";
    case MessageId::kJobsNeedYes:
      // Directories that run side by side cannot wait for an answer, so their questions have to be
      // answered beforehand or not arise.
      return "-j above 1 needs --yes (or a --format for tools, which asks nothing)";
    case MessageId::kNotAProjectFile:
      return "'%1' is neither a directory nor a project file (%2)";
    case MessageId::kNoDisplay:
      return "no display for windows (DISPLAY is not set); use --ui=console";
    case MessageId::kNoWindows:
      return "no windows can be opened here (under Wine: no display); use --ui=console";
    case MessageId::kDisplayUnusable:
      return "no window can be opened on the display: %1; use --ui=console";
    case MessageId::kDisplayUnusableConsoleStandsIn:
      // Differs from kDisplayUnusable in its ending: that one tells the user to choose the
      // console, this one says that the console has taken over.
      return "no window can be opened on the display (%1); the console stands in";
    case MessageId::kDisplayLost:
      // The literals break inside a word: "writ" and "ten" join to "written", so no space may be
      // added at the break.
      return "the display of the windows was lost part-way; the run stops here, the listing being "
             "writ"
             "ten is dropped";
    case MessageId::kQtSaidNothing:
      return "Qt ended without a word";
    case MessageId::kArgumentNotUnicode:
      return "argument %1 is no Unicode text";
    case MessageId::kNameWithoutCp932Form:
      // Breaks inside "directory" in the same way. The short name matters because the core handles
      // names as CP932 bytes, and an 8.3 name can serve where the long one has no such form.
      return "%1: the name has no form in code page 932, and no short (8.3) name stands for it (no "
             "such di"
             "rectory, or its volume keeps no short names); rename it";
    case MessageId::kOutputLost:
      return "the standard output could not be written (%1); what it got is incomplete";
    case MessageId::kWindowsModuleUnusable:
      return "the windows module %1 cannot be used: %2; use --ui=console";
    case MessageId::kWindowsModuleBroken:
      // The same two arguments as kWindowsModuleUnusable, with the reason in brackets because the
      // sentence goes on after it.
      return "the windows module %1 cannot be used (%2); the console stands in";
    case MessageId::kModuleNotFound:
      return "not found in %1 nor in %2";
    case MessageId::kModuleOtherBuild:
      // %2 is what the module was built for and %3 what it was expected to match; swapping them
      // would reverse the meaning.
      return "%1: built for qorvex %2, not %3";
    case MessageId::kUnknownReason:
      return "unknown reason";
    case MessageId::kSystemWords:
      // Passes its argument through unchanged, so words that come from the system can travel as a
      // message without being translated.
      return "%1";
  }
  // Reached only when id holds a value that no case names. Without a return here the function
  // would run off its end, which is undefined behaviour once the caller uses the result.
  return "";
}

}  // namespace qorvex
