// SPDX-License-Identifier: MIT
#include "Messages.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <system_error>
#endif

namespace cli {
namespace {

// msgid -> its translation, for the run.
std::map<std::string, std::string, std::less<>>& Catalogue() {
  // Built at the first call, so a call during another file's static initialisation still finds a
  // constructed map.
  static std::map<std::string, std::string, std::less<>> catalogue;
  return catalogue;
}

// A .mo file as msgfmt writes it (gettext manual, "The Format of GNU MO
// Files"): a magic number that also tells the byte order, the number of
// strings, and two tables of (length, offset) for the originals and the
// translations. nullopt for anything else, so that a broken file leaves the
// texts as written rather than garbled.
std::optional<std::map<std::string, std::string, std::less<>>> ParsedMo(const std::string& bytes) {
  // Reads four bytes as a number, lowest byte first, or highest first when swapped: 01 00 00 00,
  // or swapped 00 00 00 01, is 1. The bounds test subtracts from the size instead of adding to
  // `at`, so a huge offset cannot wrap round and pass.
  const auto word = [&bytes](std::size_t at, bool swapped) -> std::optional<std::uint32_t> {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // Through uint8_t, because a signed char of 0x80 or more would be widened with its sign and
      // spoil the higher bytes.
      const auto byte = static_cast<std::uint8_t>(bytes[at + (swapped ? 3 - i : i)]);
      value |= std::uint32_t{byte} << (8 * i);
    }
    return value;
  };
  constexpr std::uint32_t kMagic = 0x950412DE;
  const std::optional<std::uint32_t> magic = word(0, false);
  // The second value is kMagic with its four bytes reversed, which means that the file was written
  // in the other byte order.
  if (!magic || (*magic != kMagic && *magic != 0xDE120495)) return std::nullopt;
  const bool swapped = *magic != kMagic;
  // Three words of the header: the number of strings and where each table begins. The word at 4,
  // the format's revision, is passed over.
  const auto count = word(8, swapped), originals = word(12, swapped),
             translations = word(16, swapped);
  if (!count || !originals || !translations) return std::nullopt;
  const auto string_at = [&](std::uint32_t table, std::uint32_t i) -> std::optional<std::string> {
    // A table entry takes 8 bytes, length and then offset: entry 2 of a table at 28 has its length
    // at 44 and its offset at 48.
    const auto length = word(std::size_t{table} + 8 * std::size_t{i}, swapped);
    const auto offset = word(std::size_t{table} + 8 * std::size_t{i} + 4, swapped);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length) {
      return std::nullopt;
    }
    return bytes.substr(*offset, *length);
  };
  std::map<std::string, std::string, std::less<>> entries;
  // A count larger than the file can hold does no harm to the result: the first entry that lies
  // outside the bytes ends the parse with nullopt. Of two equal originals emplace keeps the first.
  for (std::uint32_t i = 0; i < *count; ++i) {
    std::optional<std::string> original = string_at(*originals, i);
    std::optional<std::string> translation = string_at(*translations, i);
    if (!original || !translation) return std::nullopt;
    // The header (msgid "") says nothing that a text needs.
    if (!original->empty()) entries.emplace(std::move(*original), std::move(*translation));
  }
  return entries;
}

// Without codeset and modifier: "en_GB.UTF-8@euro" is "en_GB".
std::string WithoutCodeset(std::string_view name) {
  // Without either sign find_first_of gives npos, and substr then takes the whole name.
  return std::string(name.substr(0, name.find_first_of(".@")));
}

#ifdef _WIN32
// Windows keeps the language in the user's settings, not in the environment.
std::vector<std::string> UserInterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  // A result of 0 is a failure: no language is named then, and LoadCatalogue is left with its
  // default one.
  if (::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) == 0) {
    return {};
  }
  std::string locale;
  // Windows writes "de-DE" where the catalogue folders and the environment write "de_DE".
  for (const wchar_t* c = name; *c != 0; ++c) locale += *c == L'-' ? '_' : static_cast<char>(*c);
  return {locale};
}
#endif

// The language whose entries Catalogue() holds, "" while there are none. LoadCatalogue changes the
// two together.
std::string& Loaded() {
  static std::string language;
  return language;
}

}  // namespace

std::string LoadedLanguage() {
  return Loaded();
}

std::string Translate(std::string_view msgid) {
  const auto& catalogue = Catalogue();
  const auto entry = catalogue.find(msgid);
  // An entry with an empty translation counts as untranslated, so the user sees the original and
  // not a blank.
  return std::string(entry == catalogue.end() || entry->second.empty() ? msgid : entry->second);
}

std::vector<std::string> LanguagesWanted(
    const std::function<std::string(const char*)>& environment) {
  std::string locale;
  // The first variable that is not empty decides, whatever it says: LC_ALL=C wins over LANG=de_DE.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = environment(variable);
    if (!locale.empty()) break;
  }
  const std::string name = WithoutCodeset(locale);
  // Tested after the codeset is cut, so "C.UTF-8" counts as "C". LANGUAGE is not even read in that
  // case, as gettext does it.
  if (name.empty() || name == "C" || name == "POSIX") return {};
  std::vector<std::string> listed;
  const std::string language_list = environment("LANGUAGE");
  // A view into language_list, which therefore has to stay alive and unchanged through the loop.
  std::string_view rest = language_list;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    // At the last entry colon is npos and substr takes all that is left. Empty entries, as in
    // "de::fr", are skipped.
    const std::string entry = WithoutCodeset(rest.substr(0, colon));
    if (!entry.empty()) listed.push_back(entry);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  if (listed.empty()) listed.push_back(name);
  std::vector<std::string> wanted;
  for (const std::string& entry : listed) {
    wanted.push_back(entry);
    // Each regional name is followed by its plain language: "de_AT:fr" gives de_AT, de, fr.
    const std::size_t underscore = entry.find('_');
    if (underscore != std::string::npos) wanted.push_back(entry.substr(0, underscore));
  }
  return wanted;
}

std::string LoadCatalogue(const std::filesystem::path& folder,
                          const std::vector<std::string>& wanted) {
  // Emptied before the search, so that a search without success leaves the texts as written and
  // not in the language loaded before.
  Catalogue().clear();
  Loaded().clear();
  std::vector<std::string> languages = wanted;
  // Last in the list, so it is tried only when no wanted language has a catalogue that can be
  // read.
  languages.emplace_back(kDefaultLanguage);
  for (const std::string& language : languages) {
    const std::filesystem::path file =
        folder / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that does not parse is treated like one that is missing: the next language gets its
    // turn.
    if (auto entries = ParsedMo(bytes)) {
      Catalogue() = std::move(*entries);
      Loaded() = language;
      return language;
    }
  }
  return "";
}

std::vector<std::string> LanguagesOfThisRun() {
  std::vector<std::string> wanted = LanguagesWanted([](const char* name) {
    // getenv gives a null pointer for an unset variable, from which no std::string may be built.
    const char* value = std::getenv(name);
    return std::string(value == nullptr ? "" : value);
  });
#ifdef _WIN32
  // The environment goes first; the user's setting fills in when it names no language.
  if (wanted.empty()) wanted = UserInterfaceLanguage();
#endif
  return wanted;
}

std::filesystem::path CatalogueFolder() {
#ifdef _WIN32
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A name that was cut fills the whole buffer and returns its size, so only a smaller length
    // proves that the name is complete. Otherwise the buffer is doubled and the call repeated.
    if (length < name.size()) {
      // Drops the unused null characters, which would otherwise become part of the path.
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  const std::filesystem::path program(name);
#else
  std::error_code error;
  // The link leads to the running program itself, however it was started. With the error_code a
  // system that lacks it gives an empty path instead of an exception.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
#endif
  return program.parent_path() / MORVANE_CATALOGUES_FROM_PROGRAM;
}

// One pass over the text: what an argument brings in is not searched again, so an argument holding
// "%2" stays as it is. A placeholder without its argument, such as "%3" with two arguments, is
// copied as written.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The null character stands in after the last character, so a "%" at the very end is copied.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const std::size_t number = static_cast<std::size_t>(next - '0');
    if (text[i] == '%' && next >= '1' && next <= '9' && number <= arguments.size()) {
      filled += *(arguments.begin() + (number - 1));
      // Skips the digit as well; the loop's own step skips the "%".
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

std::string Quoted(std::string_view text) {
  // Appended piece by piece: GCC 12 at -O2 warns (-Wrestrict) about "'" + string
  // where the pieces cannot overlap.
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string Listed(const std::vector<std::string_view>& words) {
  // Handles none and one, so that below there is always a word before the last.
  if (words.size() < 2) return words.empty() ? std::string() : std::string(words.back());
  std::string text;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (i > 0) text += ", ";
    text += words[i];
  }
  // Three words give "a, b or c". The joining goes through the catalogue, since the word between
  // the last two differs by language.
  return Fill(_("%1 or %2"), {text, words.back()});
}

}  // namespace cli
