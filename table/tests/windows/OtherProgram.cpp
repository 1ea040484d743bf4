// SPDX-License-Identifier: MIT
#include "../OtherProgram.h"

#include "testsupport/HeldFile.h"

namespace table::testing {

// Plays the other program within the test's own process: a file is held open for writing by a
// member object, and work is a direct call.
struct OtherWriter::Hold {
  explicit Hold(const std::filesystem::path& file) : held(file) {}
  testsupport::HeldForWriting held;
};

OtherWriter::OtherWriter(const std::filesystem::path& file) : hold_(std::make_unique<Hold>(file)) {}

// Defined here, where Hold is complete, as unique_ptr needs to delete it.
OtherWriter::~OtherWriter() = default;

bool OtherWriter::Holds() const {
  return hold_->held.Holds();
}

int RunAsOtherProgram(const std::function<int()>& work) {
  return work();
}

}  // namespace table::testing
