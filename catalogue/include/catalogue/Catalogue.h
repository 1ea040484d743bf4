// SPDX-License-Identifier: MIT
#pragma once
// The programs' texts in one language per run. Every text is written in
// English in the code and marked with _() or N_(), which xgettext collects;
// the gettext catalogues (cli/po/de.po, and an English one made from the
// template) give each its German or English form. A run speaks German, as the
// window does, unless the environment asks for English.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The text domain: the catalogues are <folder>/<language>/LC_MESSAGES/morvane-table.mo.
inline constexpr std::string_view kTextDomain = "morvane-table";
// The language of a run whose environment names none that has a catalogue.
inline constexpr std::string_view kDefaultLanguage = "de";

// `msgid` in the run's language; `msgid` itself while no catalogue is loaded
// or the catalogue lacks it.
std::string Translate(std::string_view msgid);

// Loads the catalogue of the first language in `wanted` that `folder` holds,
// else that of kDefaultLanguage; without either, texts stay as written.
// Returns the language loaded, or "".
std::string LoadCatalogue(const std::filesystem::path& folder,
                          const std::vector<std::string>& wanted);

// The language of the catalogue loaded ("de", "en"), or "" while the texts
// are the code's own (English).
std::string LoadedLanguage();

}  // namespace catalogue

// gettext's markers: _() translates now, N_() only marks a text that is
// translated where it is used.
#define _(msgid) ::catalogue::Translate(msgid)
#define N_(msgid) msgid
