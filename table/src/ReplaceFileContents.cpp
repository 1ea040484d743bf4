/*
 * Replaces a file's contents through TableFile, whose errors stay pending and are asked for after
 * Create and after Close.
 */
#include "table/TableFile.h"

namespace table {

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
