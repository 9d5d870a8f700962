// What a stop by Ctrl-C (SIGINT), SIGTERM or SIGHUP does part-way: the new
// files of replacements still being written are removed, so that the files
// they were to replace stay whole, and the program then ends as the signal
// asks (by its default action, so that a shell sees 128 + its number).
//
// A signal handler could neither lock nor walk a list safely while other
// threads create and rename new files, so the signals are blocked in every
// thread and taken by a thread of their own (sigwait), which runs as any
// code does.
#pragma once

#include <mutex>
#include <string>

namespace qorvex {

// Blocks the three signals and starts the thread that takes them. Called by
// main before any other thread starts, so that every thread inherits the
// mask. When that thread cannot be started the signals keep their default
// action.
void RemoveNewFilesOnStop();

// The new files of unfinished replacements, by native path. Creating, putting
// in place and removing a new file happen under Lock(), so that a stop finds
// each new file either listed or not there.
class NewFiles {
 public:
  static std::unique_lock<std::mutex> Lock();
  // With the lock held.
  static void Add(const std::string& path);
  static void Forget(const std::string& path);
  // With the lock held: removes every listed file.
  static void RemoveAll();
  // Takes the lock and removes every listed file; the lock stays taken, so
  // no new file is made before the program ends, which the caller does next.
  static void RemoveAllBeforeTheEnd();
};

}  // namespace qorvex
