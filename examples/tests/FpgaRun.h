// SPDX-License-Identifier: MIT
#pragma once
// What the FPGA tests share: a table file written through one of the FPGA
// formats, and the numbers that a test bench prints, one a line.

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "table/TableFormat.h"
#include "testsupport/Files.h"
#include "testsupport/FormatText.h"

namespace examples {

inline void WriteTableFile(const std::filesystem::path& file, const table::TableFormat& format,
                           std::u16string_view title, const table::TableShape& shape,
                           const std::vector<std::int32_t>& values) {
  testsupport::WriteFile(
      file, testsupport::FormatText(format, title, shape, testsupport::SamplesOf(values)));
}

inline std::vector<std::int64_t> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::int64_t> numbers;
  for (std::int64_t number = 0; in >> number;) numbers.push_back(number);
  return numbers;
}

}  // namespace examples
