// SPDX-License-Identifier: MIT
#pragma once
// The command line's texts in one language per run. Every text is written in
// English in the code and marked with _() or N_(), which xgettext collects;
// the gettext catalogues (po/de.po, and an English one made from the
// template) give each its German or English form. A run speaks German, as the
// window does, unless the environment asks for English.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The text domain: the catalogues are <folder>/<language>/LC_MESSAGES/morvane-table.mo.
inline constexpr std::string_view kTextDomain = "morvane-table";
// The language of a run whose environment names none that has a catalogue.
inline constexpr std::string_view kDefaultLanguage = "de";

// `msgid` in the run's language; `msgid` itself while no catalogue is loaded
// or the catalogue lacks it.
std::string Translate(std::string_view msgid);

// The languages to try, best first, as gettext picks them: the first of
// LC_ALL, LC_MESSAGES and LANG that is set names the locale; none, "C" or
// "POSIX" name no language. Otherwise LANGUAGE's list (languages separated by
// ":"), or the locale itself. Each as "ll_CC" and then "ll", without codeset
// and modifier: "en_GB.UTF-8" gives "en_GB", "en".
std::vector<std::string> LanguagesWanted(
    const std::function<std::string(const char*)>& environment);

// LanguagesWanted of this process's environment; on Windows, where the
// environment seldom names one, the user's language of the system otherwise.
std::vector<std::string> LanguagesOfThisRun();

// Loads the catalogue of the first language in `wanted` that `folder` holds,
// else that of kDefaultLanguage; without either, texts stay as written.
// Returns the language loaded, or "".
std::string LoadCatalogue(const std::filesystem::path& folder,
                          const std::vector<std::string>& wanted);

// The language of the catalogue loaded ("de", "en"), or "" while the texts
// are the code's own (English).
std::string LoadedLanguage();

// The catalogues' folder of an installed or built program: beside its
// program folder, as share/locale is beside bin.
std::filesystem::path CatalogueFolder();

// `text` with %1 … %9 replaced by the arguments, so that a translation may
// put them in another order.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments);

// A value as a message shows it: 'value'.
std::string Quoted(std::string_view text);

// "a, b or c" in the run's language.
std::string Listed(const std::vector<std::string_view>& words);

}  // namespace cli

// gettext's markers: _() translates now, N_() only marks a text that is
// translated where it is used.
#define _(msgid) ::cli::Translate(msgid)
#define N_(msgid) msgid
