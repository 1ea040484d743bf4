// SPDX-License-Identifier: MIT
#include "../OtherProgram.h"

#include <windows.h>

namespace table::testing {

struct OtherWriter::Hold {
  HANDLE file = INVALID_HANDLE_VALUE;
};

OtherWriter::OtherWriter(const std::filesystem::path& file) : hold_(std::make_unique<Hold>()) {
  hold_->file = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
}

OtherWriter::~OtherWriter() {
  if (Holds()) ::CloseHandle(hold_->file);
}

bool OtherWriter::Holds() const {
  return hold_->file != INVALID_HANDLE_VALUE;
}

int RunAsOtherProgram(const std::function<int()>& work) {
  return work();
}

}  // namespace table::testing
