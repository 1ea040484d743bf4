// SPDX-License-Identifier: MIT
#include "catalogue/Catalogue.h"

#include <fstream>
#include <iterator>

#include "MoFile.h"

namespace catalogue {
namespace {

// msgid -> its translation, for the run.
Entries& Loaded() {
  // Built at the first call and shared by the whole process without a lock, so no load may run
  // beside a Translate in another thread.
  static Entries entries;
  return entries;
}

std::string& LoadedName() {
  static std::string language;
  return language;
}

}  // namespace

std::string LoadedLanguage() {
  return LoadedName();
}

std::string Translate(std::string_view msgid) {
  const Entries& entries = Loaded();
  const auto entry = entries.find(msgid);
  // An empty translation counts as missing. The result is a copy, so it outlives a later load.
  return std::string(entry == entries.end() || entry->second.empty() ? msgid : entry->second);
}

std::string LoadCatalogue(const std::filesystem::path& folder,
                          const std::vector<std::string>& wanted) {
  // Cleared first, so that a load that finds nothing does not leave the previous catalogue in
  // force.
  Loaded().clear();
  LoadedName().clear();
  std::vector<std::string> languages = wanted;
  languages.emplace_back(kDefaultLanguage);
  for (const std::string& language : languages) {
    const std::filesystem::path file =
        folder / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that opens but does not parse is passed over like an absent one, and the next
    // language is tried.
    if (std::optional<Entries> entries = ParsedMo(bytes)) {
      Loaded() = std::move(*entries);
      LoadedName() = language;
      return language;
    }
  }
  return "";
}

}  // namespace catalogue
