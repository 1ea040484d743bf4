// SPDX-License-Identifier: MIT
#pragma once
// A compiled gettext catalogue as msgfmt writes it.

#include <map>
#include <optional>
#include <string>

namespace catalogue {

using Entries = std::map<std::string, std::string, std::less<>>;

// msgid -> translation of the .mo file's `bytes` (gettext manual, "The
// Format of GNU MO Files"), the header aside; nullopt for anything else, so
// that a broken file leaves the texts as written rather than garbled.
std::optional<Entries> ParsedMo(const std::string& bytes);

}  // namespace catalogue
