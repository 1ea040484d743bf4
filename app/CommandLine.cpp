// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <string_view>

#include "table/TableRequest.h"

namespace {

constexpr std::string_view kUsage = "Aufruf: morvane [--help | --version]\n";

// Where the system's menu starts the window.
#ifdef _WIN32
constexpr std::string_view kStartedFromTheMenu = "(vom\nStartmenü aus: im Ordner \"Dokumente\")";
#else
constexpr std::string_view kStartedFromTheMenu =
    "(vom\nAnwendungsmenü aus: im persönlichen Ordner)";
#endif

std::string HelpText() {
  return std::string(kUsage) +
         "\n"
         "Morvane erstellt Funktionstabellen für die direkte digitale Synthese (DDS):\n"
         "256 Werte zu je 8 Bit, eine Periode einer Formel F(X), X von 0 bis knapp 2*Pi.\n"
         "Im Fenster gibt man die Formel und einen Titel ein. \"Tabelle erzeugen\"\n"
         "schreibt die Tabelle als Assembler-Zeilen (.db) in die Datei\n"
         "\"" +
         table::kTableFileName + "\" im Ordner, aus dem Morvane gestartet wurde " +
         std::string(kStartedFromTheMenu) +
         ", und zeichnet sie als Kurve.\n"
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

// The options that QGuiApplication, QApplication and the xcb platform take out
// of argv, and whether a value follows. Qt reads "--name" as "-name" too.
struct QtOption {
  std::string_view name;
  bool takes_value;
};
constexpr QtOption kQtOptions[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-geometry", true},
    {"-qwindowtitle", true},    {"-title", true},
    {"-qwindowicon", true},     {"-icon", true},
    {"-session", true},         {"-style", true},
    {"-stylesheet", true},      {"-qmljsdebugger", true},
    {"-display", true},         {"-name", true},
    {"-visual", true},          {"-reverse", false},
    {"-widgetcount", false},    {"-testability", false},
    {"-nograb", false},         {"-dograb", false},
};
// Options that Qt also takes as "-name=value".
constexpr std::string_view kQtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

}  // namespace

std::optional<std::string> ArgumentNotForQt(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    bool known = false;
    for (const std::string_view joined : kQtJoinedOptions) {
      known = known || (argument.starts_with(joined) && argument.size() > joined.size());
    }
    for (const QtOption& option : kQtOptions) {
      if (argument != option.name) continue;
      // Without its value, Qt leaves the option in argv.
      known = !option.takes_value || i + 1 < argc;
      if (known && option.takes_value) ++i;
      break;
    }
    if (!known) return std::string(argv[i]);
  }
  return std::nullopt;
}

std::optional<std::string> InfoOptionText(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return HelpText();
#ifdef _WIN32
    // Windows' own way to ask a program for its help.
    if (argument == "/?") return HelpText();
#endif
    if (argument == "--version") return VersionText();
  }
  return std::nullopt;
}

std::string UsageError(const std::string& argument) {
  return "morvane: unbekanntes Argument \"" + argument + "\"\n" + std::string(kUsage);
}
