// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <string_view>

#include "table/TableRequest.h"

namespace {

constexpr std::string_view kUsage = "Aufruf: morvane [--help | --version]\n";

std::string HelpText() {
  return std::string(kUsage) +
         "\n"
         "Morvane erstellt Funktionstabellen für die direkte digitale Synthese (DDS):\n"
         "256 Werte zu je 8 Bit, eine Periode einer Formel F(X), X von 0 bis knapp 2π.\n"
         "Im Fenster gibt man die Formel und einen Titel ein. \"Tabelle erzeugen\"\n"
         "schreibt die Tabelle als Assembler-Zeilen (.db) in die Datei\n"
         "\"" +
         table::kTableFileName +
         "\" im Ordner, aus dem Morvane gestartet wurde (vom\n"
         "Anwendungsmenü aus: im persönlichen Ordner), und zeichnet sie als Kurve.\n"
         "Eine vorhandene Datei dieses Namens wird überschrieben.\n"
         "\n"
         "Optionen:\n"
         "  --help     diese Hilfe zeigen und beenden\n"
         "  --version  die Versionsnummer zeigen und beenden\n"
         "\n"
         "Die Optionen von Qt (etwa -platform oder -style) gelten wie gewohnt.\n";
}

std::string VersionText() {
  return "Morvane " MORVANE_VERSION "\n";
}

}  // namespace

std::optional<std::string> InfoOptionText(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return HelpText();
    if (argument == "--version") return VersionText();
  }
  return std::nullopt;
}

std::string UsageError(const std::string& argument) {
  return "morvane: unbekanntes Argument \"" + argument + "\"\n" + std::string(kUsage);
}
