// SPDX-License-Identifier: MIT
#include "catalogue/ProgramFolder.h"

#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Languages.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <system_error>
#endif

namespace catalogue {

// Finds the running program through the system and not through the current directory or the
// command line, so the catalogues are found wherever the program is started from. CatalogueFolder
// goes on from this folder by a path fixed at build time, and LoadCatalogueOfThisRun joins that to
// the languages of the environment.
std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A length equal to the buffer's size means that the path was cut short, so the buffer is
    // doubled and the call repeated.
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  const std::filesystem::path program(name);
#else
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
#endif
  return program.parent_path();
}

std::filesystem::path CatalogueFolder() {
  const std::filesystem::path folder = ProgramFolder();
  return folder.empty() ? folder : folder / MORVANE_CATALOGUES_FROM_PROGRAM;
}

void LoadCatalogueOfThisRun() {
  LoadCatalogue(CatalogueFolder(), LanguagesOfThisRun());
}

}  // namespace catalogue
