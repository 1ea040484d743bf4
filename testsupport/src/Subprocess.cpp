// SPDX-License-Identifier: MIT
#include "testsupport/Subprocess.h"

#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

// Runs a child through posix_spawn with its three standard streams on temporary files. The input
// is complete before the child starts, and the output is read only after it has ended, so one
// thread is enough. Failures to start or wait throw std::system_error, while the child's own
// failure shows only in exit_code.
extern char** environ;

namespace testsupport {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// A nameless file: the child reads its input from one and writes any amount
// to others, with no reader at the other end to keep pace.
File NamelessFile() {
  File file(::tmpfile(), &::fclose);
  if (!file) throw std::system_error(errno, std::generic_category(), "tmpfile");
  return file;
}

// The child's duplicated descriptor shares its file offset with this stream, so reading must first
// go back to the start.
std::string ReadBack(FILE* file) {
  std::string text;
  ::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = ::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      std::string_view input) {
  File in = NamelessFile();
  // The child sees the descriptor, not this stream's buffer, so the bytes are flushed before the
  // rewind sets the shared offset to 0.
  if (!input.empty() && (::fwrite(input.data(), 1, input.size(), in.get()) != input.size() ||
                         ::fflush(in.get()) != 0))
    throw std::system_error(errno, std::generic_category(), "standard input");
  ::rewind(in.get());
  File out = NamelessFile();
  File err = NamelessFile();
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  ::posix_spawn_file_actions_adddup2(&actions, ::fileno(in.get()), STDIN_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, ::fileno(out.get()), STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, ::fileno(err.get()), STDERR_FILENO);

  // The pointers borrow from argv, which outlives the spawn; the closing null marks the end of the
  // list.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno.
  if (spawned != 0) throw std::system_error(spawned, std::generic_category(), argv[0]);

  int status = 0;
  // A signal handled by the parent can interrupt the wait, which is then repeated.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  ProgramRun run;
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  run.out = ReadBack(out.get());
  run.err = ReadBack(err.get());
  return run;
}

}  // namespace testsupport
