// SPDX-License-Identifier: MIT
#pragma once
// Which language a run speaks, as gettext chooses it.

#include <functional>
#include <string>
#include <vector>

namespace catalogue {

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

}  // namespace catalogue
