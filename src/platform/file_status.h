// The one error style of the platform layer: every file operation answers with
// a FileStatus that names the file and says why it failed.
#pragma once

#include <string>
#include <utility>

namespace qorvex {

// Run-time error numbers as the Basic run-time reports them. The program acts
// on 53 (file not found) and 76 (path not found) and on any error at all.
inline constexpr int kErrBadFileName = 64;
inline constexpr int kErrDeviceIo = 57;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrTooManyFiles = 67;

class FileStatus {
 public:
  FileStatus() = default;  // success

  // fileName and reason are CP932 texts, like every text of the core.
  static FileStatus Failure(std::string fileName, int errorNumber, std::string reason) {
    FileStatus s;
    s.fileName_ = std::move(fileName);
    s.errorNumber_ = errorNumber;
    s.reason_ = std::move(reason);
    return s;
  }

  bool ok() const { return errorNumber_ == 0; }
  int errorNumber() const { return errorNumber_; }
  const std::string& fileName() const { return fileName_; }
  const std::string& reason() const { return reason_; }

  // "NAME: reason" for the message that ends the program.
  std::string Message() const { return fileName_ + ": " + reason_; }

 private:
  std::string fileName_;
  int errorNumber_ = 0;
  std::string reason_;
};

}  // namespace qorvex
