// A message to the user as the program means it: which message, and the
// texts that fill it (names, numbers, a system's reason). How it reads is the
// catalogue's (messages/catalogue.h), in the language of the run.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qorvex {

// Every text the program shows, except the listing's own, which is data. A
// comment names the arguments, %1 first. A new message needs its rendering
// in both messages_ja.cpp and messages_en.cpp (the build fails without).
enum class MessageId {
  // The program's name as a title, and the windows' fixed texts.
  kProgramTitle,
  kOkButton,
  kCancelButton,
  kDialogTitle,        // Label5
  kDialogDone,         // Command1
  kDialogInformation,  // Label6
  kLabelExtensions,    // Label1
  kLabelAutoOpen,      // Label2
  kLabelString,        // Label3
  kLabelSettei,        // Label4
  // The fixed choices of the dialog's boxes.
  kChoiceTxt,
  kChoiceSub,
  kChoiceNone,  // of auto_open and string
  kChoiceAll,
  kChoiceOne,
  kChoiceStar,
  kChoiceEveryStart,
  kChoiceNever,  // of settei

  // The progress window.
  kProgressTitle,  // Form3's caption until a run over directories names one
  kRunning,
  kSecondPass,

  // Questions, and what --format=grep reports in place of the two about modules.
  kAskOverwrite,           // listing
  kAskSkipMissingModule,   // project, module
  kAskSkipBinaryModule,    // project, module
  kMissingModuleNotice,    // project, module
  kBinaryModuleNotice,     // project, module
  kListingIsSource,        // listing
  kListingOfOtherProject,  // listing, project
  kViewerCannotStart,      // program, reason
  kListingWritten,         // listing, modules, lines
  kDirectoryMissing,       // directory
  kDirectoryUnreadable,    // directory, reason
  kProjectFileMissing,     // project file
  kNoProjectFile,          // the wildcards of the project files
  kFewerThreads,           // directories at once asked, directories at once
  kOutOfMemory,            //
  kOutOfMemoryInProject,   // project
  kCannotRead,             // file, reason
  kCannotClose,            // file, reason
  kCannotCreate,           // file, reason
  kCannotWrite,            // file, reason
  kTooManyFilesOpen,       // file
  kFileShrank,             // file
  kFileChanged,            // file
  kPathNotLookedUp,        // file
  kOpenedOnlyLater,        // file
  kKeptAsItWas,            // file
  // Why a file could not be replaced or written, where the system's own text
  // ("Access denied.", "Invalid argument") says nothing the user can act on.
  kHeldOpenReason,         //
  kReadOnlyReason,         //
  kNotARegularFileReason,  //

  // The console's own texts.
  kConsolePrefix,  // before the first line of each message on the console
  kAnsweredYes,
  kAnswerPrompt,
  kCancelledAtEndOfInput,
  kFormTitle,
  kFormPrompt,
  kFormWhichBox,
  kBoxPrompt,
  kClosedAtEndOfInput,
  kNotCp932,

  // The command line, and what main says before a run.
  kUsage,
  kTryHelp,
  kVersion,                         // version
  kUnknownOption,                   // the option as given
  kAmbiguousOption,                 // the option as given, the long options it may be
  kNeedsArgument,                   // option
  kTakesNoArgument,                 // option
  kInvalidArgument,                 // the text given, option, what it takes
  kEitherOf,                        // two choices
  kOneOfThree,                      // three choices
  kOneOfFour,                       // four choices
  kExtensionTaken,                  // what --ext takes
  kAutoOpenTaken,                   // what --auto-open takes
  kNoCp932FormTaken,                // what no setting can hold
  kJobsOutOfRange,                  // most, the text given
  kFileNameTaken,                   // what -o takes
  kThreadsOutOfRange,               // most, the text given
  kToolsFormatOpensNoWindow,        //
  kOutputNeedsToolsFormat,          //
  kJobsNeedYes,                     //
  kNotAProjectFile,                 // the argument, the wildcards of the project files
  kNoDisplay,                       //
  kNoWindows,                       //
  kDisplayUnusable,                 // Qt's reason (--ui=gui)
  kDisplayUnusableConsoleStandsIn,  // Qt's reason (--ui=auto)
  kDisplayLost,                     //
  kQtSaidNothing,                   //
  kArgumentNotUnicode,              // its number
  kNameWithoutCp932Form,            // the name as given
  kOutputLost,                      // the system's reason
  kWindowsModuleUnusable,           // module file, why (--ui=gui)
  kWindowsModuleBroken,             // module file, why (--ui=auto)
  kModuleNotFound,                  // directory, directory
  kModuleOtherBuild,                // path, the module's version, the program's
  kUnknownReason,                   //
  kSystemWords,                     // what the system said, as it said it
};

// The last of MessageId, for going through them all.
inline constexpr MessageId kLastMessage = MessageId::kSystemWords;

struct Message {
  Message(MessageId messageId, std::vector<std::string> texts = {})  // NOLINT: a plain id converts
      : id(messageId), arguments(std::move(texts)) {}

  MessageId id;
  std::vector<std::string> arguments;  // CP932, %1 first
};

}  // namespace qorvex
