// SPDX-License-Identifier: MIT
#pragma once
// Every format by the name --format takes, with what the command line needs
// to know of it: one row each in src/Registry.cpp, in the order of --help.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "formats/TableFormat.h"

namespace formats {

struct FormatEntry {
  std::string_view name;
  // What it writes, for --help and the manual page: an English text that the
  // command line translates (marked for xgettext in src/Registry.cpp).
  std::string_view help;
  // Makes the format; `array_name` is the checked --name (or the default)
  // for a format that takes one, empty for the others.
  std::unique_ptr<TableFormat> (*make)(const std::string& array_name);
  // Whether --name may be `array_name`; nullptr for a format without names.
  bool (*is_name)(std::string_view array_name);
  // Why a name fails is_name, after "--name 'x' "; translated as `help`.
  std::string_view name_rule;
  std::string_view default_name;
  std::string_view default_file;
  // Whether each line numbers its sample (csv): the words of a memory at
  // addresses 0, 1, ... would read there as samples 0, 1, ...
  bool numbers_samples = false;
};

std::span<const FormatEntry> Formats();

// nullptr for a name no format has.
const FormatEntry* FindFormat(std::string_view name);

}  // namespace formats
