// SPDX-License-Identifier: MIT
#include "OtherProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/HeldFile.h"

namespace table::testing {

struct OtherWriter::Hold {
  pid_t child = -1;
  int release = -1;  // the child lets go when this end is closed
};

OtherWriter::OtherWriter(const std::filesystem::path& file) : hold_(std::make_unique<Hold>()) {
  int ready[2];
  int hold[2];
  if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::close(hold[1]);
    // A write lock binds other processes only: the child holds it.
    const testsupport::HeldForWriting held(file);
    const char locked = held.Holds() ? 1 : 0;
    (void)!::write(ready[1], &locked, 1);
    char byte;
    (void)!::read(hold[0], &byte, 1);  // returns when the parent closes its end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(hold[0]);
  char locked = 0;
  (void)!::read(ready[0], &locked, 1);
  ::close(ready[0]);
  hold_->child = child;
  hold_->release = hold[1];
  if (!locked) hold_->child = -1;
}

OtherWriter::~OtherWriter() {
  ::close(hold_->release);
  if (hold_->child > 0) ::waitpid(hold_->child, nullptr, 0);
}

bool OtherWriter::Holds() const {
  return hold_->child > 0;
}

int RunAsOtherProgram(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace table::testing
