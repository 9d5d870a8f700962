// The implementations of the boundary that one run uses, chosen and owned by
// main (or a test); the core only borrows them.
#pragma once

namespace qorvex {

class ByteSink;
class Catalogue;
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
  // The texts of the run's language (messages/): whatever the core shows the
  // user comes from it.
  const Catalogue& catalogue;
};

}  // namespace qorvex
