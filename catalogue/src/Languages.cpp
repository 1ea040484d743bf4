// SPDX-License-Identifier: MIT
#include "catalogue/Languages.h"

#include <cstdlib>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace catalogue {
namespace {

// Without codeset and modifier: "en_GB.UTF-8@euro" is "en_GB".
std::string WithoutCodeset(std::string_view name) {
  // Without "." or "@" the search gives npos, and substr then keeps the whole name.
  return std::string(name.substr(0, name.find_first_of(".@")));
}

#ifdef _WIN32
// Windows keeps the language in the user's settings, not in the environment.
std::vector<std::string> UserInterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) == 0) {
    return {};
  }
  std::string locale;
  // Windows writes "de-AT" where the rest of the code expects "de_AT".
  for (const wchar_t* c = name; *c != 0; ++c) locale += *c == L'-' ? '_' : static_cast<char>(*c);
  return {locale};
}
#endif

}  // namespace

std::vector<std::string> LanguagesWanted(
    const std::function<std::string(const char*)>& environment) {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = environment(variable);
    // The first variable that is not empty decides, even if it names no language: LC_ALL=POSIX
    // hides LANG=en_US.UTF-8.
    if (!locale.empty()) break;
  }
  const std::string name = WithoutCodeset(locale);
  // Tested on the name without its codeset, so "C.UTF-8" counts as "C", and before LANGUAGE is
  // read, which therefore has no effect in such a locale.
  if (name.empty() || name == "C" || name == "POSIX") return {};
  std::vector<std::string> listed;
  const std::string language_list = environment("LANGUAGE");
  // A view into language_list, which has to outlive the loop.
  std::string_view rest = language_list;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string entry = WithoutCodeset(rest.substr(0, colon));
    if (!entry.empty()) listed.push_back(entry);
    // The last entry has no colon after it; npos + 1 would wrap to 0 and read the same entry for
    // ever.
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  if (listed.empty()) listed.push_back(name);
  std::vector<std::string> wanted;
  for (const std::string& entry : listed) {
    wanted.push_back(entry);
    const std::size_t underscore = entry.find('_');
    // Repeats are kept: "de_DE:de" gives "de_DE", "de", "de", which only costs another try.
    if (underscore != std::string::npos) wanted.push_back(entry.substr(0, underscore));
  }
  return wanted;
}

std::vector<std::string> LanguagesOfThisRun() {
  std::vector<std::string> wanted = LanguagesWanted([](const char* name) {
    // getenv gives null for an unset variable, from which no std::string may be built.
    const char* value = std::getenv(name);
    return std::string(value == nullptr ? "" : value);
  });
#ifdef _WIN32
  if (wanted.empty()) wanted = UserInterfaceLanguage();
#endif
  return wanted;
}

}  // namespace catalogue
