// SPDX-License-Identifier: MIT
#include "table/TableOutput.h"

namespace table {

// Passes each step to the file and at once raises the error that step left pending, as an
// exception.
void TableFileOutput::Create() {
  file_.Create();
  file_.ThrowPendingError();
}

void TableFileOutput::Write(std::string_view bytes) {
  file_.Write(bytes);
  file_.ThrowPendingError();
}

void TableFileOutput::Close() {
  file_.Close();
  file_.ThrowPendingError();
}

}  // namespace table
