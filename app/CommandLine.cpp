// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/Texts.h"
#include "catalogue/Wrap.h"
#include "table/TableRequest.h"

namespace {

using catalogue::Format;

// The window's own texts stay German; what the program says on the command
// line is in the run's language, as morvane-table's is. The catalogue is
// read only on the way to such a text, so a start of the window never waits
// for it.
void SpeakTheRunsLanguage() {
  static const bool loaded = (catalogue::LoadCatalogueOfThisRun(), true);
  static_cast<void>(loaded);
}

std::string Usage() {
  return Format(_("Usage: {0} [--help | --version]"), "morvane") + "\n";
}

// Where the system's menu starts the window.
std::string StartedFromTheMenu() {
#ifdef _WIN32
  return _("from the Start menu: in the Documents folder");
#else
  return _("from the application menu: in your home folder");
#endif
}

std::string HelpText() {
  std::string text = Usage() + "\n";
  text += catalogue::Wrapped(
      "", 0,
      Format(_("Morvane makes wave tables for direct digital synthesis (DDS): 256 values of 8 "
               "bits each, one period of a formula F(X), X from 0 to just below 2*Pi. In the "
               "window you type the formula and a title. \"Tabelle erzeugen\" writes the table as "
               "assembler lines (.db) to the file \"{0}\" in the folder that Morvane was started "
               "from ({1}), and draws it as a curve. An existing file of that name is replaced."),
             table::kTableFileName, StartedFromTheMenu()));
  text += fmt::format("\n{}\n", _("Options:"));
  text += catalogue::Wrapped("  --help", 13, _("show this help and exit"));
  text += catalogue::Wrapped("  --version", 13, _("show the version number and exit"));
  text += "\n";
  text +=
      catalogue::Wrapped("", 0, _("Qt's options (such as -platform or -style) apply as usual."));
  return text;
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
    if (argument == "--help") {
      SpeakTheRunsLanguage();
      return HelpText();
    }
#ifdef _WIN32
    // Windows' own way to ask a program for its help.
    if (argument == "/?") {
      SpeakTheRunsLanguage();
      return HelpText();
    }
#endif
    if (argument == "--version") return VersionText();
  }
  return std::nullopt;
}

std::string UsageError(const std::string& argument) {
  SpeakTheRunsLanguage();
  return "morvane: " + Format(_("unknown argument \"{0}\""), argument) + "\n" + Usage();
}

std::string NoGraphicalSessionMessage() {
  SpeakTheRunsLanguage();
  return "morvane: " + _("The window needs a graphical session (X11 or Wayland) and found none.") +
         "\n";
}
