// SPDX-License-Identifier: MIT
#pragma once
// The keys of a report's JSON, as a test reads them.

#include <regex>
#include <string>
#include <vector>

namespace cli {

// The keys of a JSON text in the order they appear, nested ones included.
inline std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  const std::regex key("\"([a-z_]+)\": ");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator();
       ++it) {
    keys.push_back((*it)[1]);
  }
  return keys;
}

}  // namespace cli
