/*
 * Turns a failed file operation into the end of the program: the message is put together from the
 * file name, a phrase chosen by the action and the given reason, and leaves inside a thrown
 * ProgramEnd. Both throwing functions return at once on an ok status, so a caller can pass them
 * the result of each operation without testing it first.
 */
#include "channels/file_failure.h"

#include "channels/program_end.h"

namespace qorvex {

std::string FileFailureMessage(FileAction action, const std::string& fileName,
                               const std::string& reason) {
  // Each phrase begins with the parenthesis that closes the one opened before the file name.
  const char* what = "";
  switch (action) {
    case FileAction::kRead:
      what =
          ")\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1: ";  // )を読み込めません:
      break;
    case FileAction::kClose:
      what =
          ")\x82\xf0\x95\xc2\x82\xb6\x82\xe7\x82\xea\x82\xdc\x82\xb9\x82\xf1: ";  // )を閉じられません:
      break;
    case FileAction::kCreate:
      what =
          ")\x82\xf0\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1: ";  // )を作成できません:
      break;
    case FileAction::kWrite:
      what =
          ")\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1: ";  // )に書き込めません:
      break;
  }
  // For kRead, the name a.txt and the reason "x" this gives ファイル(a.txt)を読み込めません: x.
  return "\x83\x74\x83\x40\x83\x43\x83\x8b(" + fileName + what + reason;  // ファイル(
}

void EndOnFailure(FileAction action, const std::string& fileName, const FileStatus& status) {
  if (status.ok()) return;
  throw ProgramEnd{kExitFailed, FileFailureMessage(action, fileName, status.reason())};
}

std::string KeptAsItWasNote(const std::string& fileName) {
  // ファイル( … )は元のままです。書きかけの内容は保存していません。
  return "\n\x83\x74\x83\x40\x83\x43\x83\x8b(" + fileName +
         ")\x82\xcd\x8c\xb3\x82\xcc\x82\xdc\x82\xdc\x82\xc5\x82\xb7\x81\x42\x8f\x91\x82\xab"
         "\x82\xa9\x82\xaf\x82\xcc\x93\xe0\x97\x65\x82\xcd\x95\xdb\x91\xb6\x82\xb5\x82\xc4"
         "\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42";
}

void EndOnFailureKeepingFile(FileAction action, const std::string& fileName,
                             const FileStatus& status) {
  if (status.ok()) return;
  throw ProgramEnd{kExitFailed, FileFailureMessage(action, fileName, status.reason()) +
                                    KeptAsItWasNote(fileName)};
}

}  // namespace qorvex
