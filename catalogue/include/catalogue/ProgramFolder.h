// SPDX-License-Identifier: MIT
#pragma once
// Where a program's catalogues lie: beside its folder, as share/locale is
// beside bin, installed and in the build tree alike.

#include <filesystem>

namespace catalogue {

// The folder of the running program; empty when the system does not say.
std::filesystem::path ProgramFolder();

// The catalogues' folder of an installed or built program.
std::filesystem::path CatalogueFolder();

// Loads the catalogue of this run's language from CatalogueFolder(), as a
// program does first.
void LoadCatalogueOfThisRun();

}  // namespace catalogue
