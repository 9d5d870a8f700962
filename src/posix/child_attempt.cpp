#include "posix/child_attempt.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qorvex {
namespace {

// The exit status of a child whose attempt returned; any other way out
// (exit(1) of a library, an abort) gives something else.
constexpr int kReturned = 0;

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

}  // namespace

bool SucceedsInChild(const std::function<void()>& attempt, std::string* errors) {
  errors->clear();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  // An ignored SIGCHLD would let the system reap the child before it is
  // waited for.
  struct sigaction defaultAction = {}, previous;
  defaultAction.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &defaultAction, &previous);
  // A child that exits on its own writes what stdio holds: flushed first, it
  // holds nothing to write twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    attempt();
    _exit(kReturned);
  }
  close(pipeFds[1]);
  bool returned = false;
  if (child > 0) {
    *errors = ReadAll(pipeFds[0]);
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    returned = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == kReturned;
  }
  close(pipeFds[0]);
  sigaction(SIGCHLD, &previous, nullptr);
  return returned;
}

}  // namespace qorvex
