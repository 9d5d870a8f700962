#include "posix/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <set>

namespace qorvex {
namespace {

// Process-wide as the signals themselves are, and never destroyed: a way
// out through exit handlers (a lost display) runs after the destructors of
// statics made later, and must still find them.
std::mutex& NewFilesMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::multiset<std::string>& Listed() {
  static std::multiset<std::string>* paths = new std::multiset<std::string>;
  return *paths;
}

// The three signals, less those the program was started with ignored (nohup
// ignores SIGHUP, a shell's background job SIGINT): a blocked signal reaches
// sigwait even when it is ignored, so those are left as they are.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      sigaddset(&set, signal);
    }
  }
  return set;
}

// Waits for the first stop signal, removes the new files and ends the
// program by that signal's default action.
void* TakeStopSignals(void* signals) {
  const sigset_t set = *static_cast<const sigset_t*>(signals);
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  NewFiles::RemoveAllBeforeTheEnd();
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of the three ends the process
}

}  // namespace

void RemoveNewFilesOnStop() {
  static const sigset_t set = StopSignals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &set, &previous);
  pthread_t thread;
  if (pthread_create(&thread, nullptr, TakeStopSignals, const_cast<sigset_t*>(&set)) != 0) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return;
  }
  pthread_detach(thread);
}

std::unique_lock<std::mutex> NewFiles::Lock() { return std::unique_lock(NewFilesMutex()); }

void NewFiles::Add(const std::string& path) { Listed().insert(path); }

void NewFiles::Forget(const std::string& path) {
  auto it = Listed().find(path);
  if (it != Listed().end()) Listed().erase(it);
}

void NewFiles::RemoveAll() {
  for (const std::string& path : Listed()) unlink(path.c_str());
}

void NewFiles::RemoveAllBeforeTheEnd() {
  Lock().release();
  RemoveAll();
}

}  // namespace qorvex
