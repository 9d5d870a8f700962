#include "win32/errors.h"

#include <gtest/gtest.h>

#include "fakes/test_text.h"
#include "messages/catalogue.h"

namespace qorvex {
namespace {

// The failures that the file-system tests cannot bring about on purpose.
TEST(Win32ErrorsTest, SystemErrorsMapToTheNumbersOfPosix) {
  struct Case {
    DWORD error;
    int number;
  } cases[] = {
      {ERROR_DISK_FULL, kErrDiskFull},
      {ERROR_HANDLE_DISK_FULL, kErrDiskFull},
      {ERROR_TOO_MANY_OPEN_FILES, kErrTooManyFiles},
      {ERROR_WRITE_PROTECT, kErrPermissionDenied},
      {ERROR_INVALID_DRIVE, kErrPathNotFound},
      {ERROR_BAD_NETPATH, kErrPathNotFound},
      {ERROR_NOT_READY, kErrDeviceIo},
      {ERROR_FILENAME_EXCED_RANGE, kErrBadFileName},
      {ERROR_INVALID_FUNCTION, kErrPathFileAccess},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberFor(c.error), c.number) << c.error;
}

TEST(Win32ErrorsTest, TheReasonIsTheSystemsTextWithoutItsLineEnd) {
  const FileStatus s = Win32Failure("A.BAS", ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(s.errorNumber(), kErrFileNotFound);
  EXPECT_FALSE(s.reason().empty());
  EXPECT_EQ(s.reason().find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(s.Message().rfind("A.BAS: ", 0), 0u);
}

// The system's texts hold inserts such as "%1 is not a valid Win32
// application."; the reason names the file there instead.
TEST(Win32ErrorsTest, TheFileTakesThePlaceOfTheInsert) {
  const std::string reason = Win32Failure("VIEW.EXE", ERROR_BAD_EXE_FORMAT).reason();
  EXPECT_NE(reason.find("VIEW.EXE"), std::string::npos) << reason;
  EXPECT_EQ(reason.find("%1"), std::string::npos) << reason;
}

// The two reasons the program words itself come in the run's language: an
// English run used to get them in Japanese.
TEST(Win32ErrorsTest, TheProgramsOwnReasonsAreInTheRunsLanguage) {
  const Catalogue english(Language::kEnglish);
  struct Case {
    const char* name;
    FileStatus status;
    std::string reason;
  } cases[] = {
      {"HeldOpenJapanese", HeldOpenFailure("A.TXT", Japanese()),
       Sjis("ほかのプログラムがこのファイルを開いています。そのプログラムを閉じてから、もう一度実行"
            "してください。")},
      {"ReadOnlyJapanese", ReadOnlyFailure("A.TXT", Japanese()),
       Sjis("読み取り専用のファイルです（attrib -r で書き込めるようになります）。")},
      {"HeldOpenEnglish", HeldOpenFailure("A.TXT", english),
       "another program holds this file open; close that program, then run again."},
      {"ReadOnlyEnglish", ReadOnlyFailure("A.TXT", english),
       "the file is read-only (attrib -r makes it writable)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.reason(), c.reason) << c.name;
    EXPECT_EQ(c.status.errorNumber(), kErrPermissionDenied) << c.name;
    EXPECT_EQ(c.status.fileName(), "A.TXT") << c.name;
  }
}

}  // namespace
}  // namespace qorvex
