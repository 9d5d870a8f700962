// The implementations of the boundary that one run uses, chosen and owned by
// main (or a test); the core only borrows them.
#pragma once

namespace qorvex {

class ByteSink;
class FileSystem;
class ProfileStore;
class ProgramLauncher;
class RunLog;
class UserInterface;

struct Platform {
  FileSystem& fs;
  ProfileStore& profile;
  UserInterface& ui;
  RunLog& log;
  ProgramLauncher& launcher;
  ByteSink& out;  // the standard output, where an output for tools writes
};

}  // namespace qorvex
