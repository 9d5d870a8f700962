#include "posix/program_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

#include "posix/encoding.h"
#include "posix/errors.h"
#include "posix/file_system.h"

extern char** environ;

namespace qorvex {
namespace {

FileStatus SpawnFailure(const std::string& program, int err) {
  return FileStatus::Failure(program, kErrFileNotFound, SystemReason(err));
}

}  // namespace

PosixProgramLauncher::PosixProgramLauncher() { signal(SIGCHLD, SIG_IGN); }

FileStatus PosixProgramLauncher::StartProgram(const std::string& program,
                                              const std::string& fileName) {
  if (program.empty()) return SpawnFailure(program, ENOENT);
  std::string nativeProgram = Cp932ToUtf8(program);
  // The file that opening the name reaches, with its bytes as on the disk.
  std::string nativeArgument = ResolveNative(fileName);
  char* argv[] = {nativeProgram.data(), nativeArgument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGCHLD);
  // Ignored by the program for its own writes (ConsoleStreams); a viewer
  // writing to a pipe that closed ends as programs do.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The program blocks its stop signals for the thread that takes them; the
  // viewer is stopped by Ctrl-C as any program is.
  sigset_t unblocked;
  sigemptyset(&unblocked);
  posix_spawnattr_setsigmask(&attributes, &unblocked);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, nativeProgram.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? FileStatus() : SpawnFailure(program, rc);
}

}  // namespace qorvex
