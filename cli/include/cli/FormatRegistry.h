// SPDX-License-Identifier: MIT
#pragma once
// Every format morvane-table writes, by the name --format takes. Adding a
// format is one row in src/FormatRegistry.cpp.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "table/TableFormat.h"

namespace cli {

struct FormatEntry {
  std::string_view name;
  // What it writes, for --help and the manual page: an English text that the
  // command line translates (marked for xgettext in FormatRegistry.cpp).
  std::string_view help;
  // Makes the format; `array_name` is the checked --name (or the default)
  // for a format that takes one, empty for the others.
  std::unique_ptr<table::TableFormat> (*make)(const std::string& array_name);
  // Whether --name may be `array_name`; nullptr for a format without names.
  bool (*is_name)(std::string_view array_name);
  // Why a name fails is_name, after "--name 'x' "; translated as `help`.
  std::string_view name_rule;
  std::string_view default_name;
  std::string_view default_file;
};

std::span<const FormatEntry> Formats();

// nullptr for a name no format has.
const FormatEntry* FindFormat(std::string_view name);

}  // namespace cli
