// SPDX-License-Identifier: MIT
#pragma once
// Where a table's text goes: a file replaced as a whole, or a stream.

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <utility>

#include "table/TableFile.h"

namespace table {

// Failures throw IoFailure (or the stream's own error) at once.
class TableOutput {
 public:
  virtual ~TableOutput() = default;
  // Before the first sample is taken: a file that cannot be written is
  // reported before any time is spent on the formula.
  virtual void Create() = 0;
  virtual void Write(std::string_view bytes) = 0;
  // The text is complete: only now does it become visible as a whole.
  virtual void Close() = 0;
};

// A TableFile: locked at Create, put in place at Close, the old file left as
// it was when anything fails before.
class TableFileOutput final : public TableOutput {
 public:
  explicit TableFileOutput(std::filesystem::path file, std::size_t buffer_size = kWindowBufferSize)
      : file_(std::move(file), buffer_size) {}
  TableFileOutput(std::filesystem::path file, FileSystem& system,
                  std::size_t buffer_size = kWindowBufferSize)
      : file_(std::move(file), system, buffer_size) {}
  void Create() override;
  void Write(std::string_view bytes) override;
  void Close() override;

 private:
  TableFile file_;
};

}  // namespace table
