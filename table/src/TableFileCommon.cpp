// SPDX-License-Identifier: MIT
// What the table file is on every host: its pending error code, the check
// that raises it, and the replacement of a whole file built on them.
#include "table/IoErrors.h"
#include "table/TableFile.h"

namespace table {

TableFile::TableFile(std::filesystem::path file, FileSystem& system)
    : file_(std::move(file)), system_(system) {}

void TableFile::Fail(int code) {
  if (pending_ == 0) pending_ = code;
}

void TableFile::ThrowPendingError() {
  if (pending_ == 0) return;
  const int code = pending_;
  pending_ = 0;
  throw IoFailure(code);
}

void ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         FileSystem& system) {
  TableFile table_file(file, system);
  table_file.Create();
  table_file.ThrowPendingError();
  table_file.Write(bytes);
  table_file.Close();
  table_file.ThrowPendingError();
}

}  // namespace table
