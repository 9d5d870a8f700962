#include "channels/file_failure.h"

#include "channels/program_end.h"

namespace qorvex {

std::string FileFailureMessage(FileAction action, const std::string& fileName,
                               const std::string& reason) {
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
  return "\x83\x74\x83\x40\x83\x43\x83\x8b(" + fileName + what + reason;  // ファイル(
}

void EndOnFailure(FileAction action, const std::string& fileName, const FileStatus& status) {
  if (status.ok()) return;
  throw ProgramEnd{kExitFailed, FileFailureMessage(action, fileName, status.reason())};
}

}  // namespace qorvex
