// SPDX-License-Identifier: MIT
// The program run as a process with no display to connect to: a Qt window
// would abort there, so whatever answers must answer before Qt starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Outcome {
  int exitCode = -1;
  QString out;  // all of it
  QStringList err;
};

// `language`: the environment's LANG, with the other variables that could
// name a language unset; empty for none at all.
Outcome RunWithoutDisplay(const QStringList& arguments, const QString& language = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                           "LC_MESSAGES", "LANG"}) {
    environment.remove(QString::fromLatin1(name));
  }
  if (!language.isEmpty()) environment.insert(QStringLiteral("LANG"), language);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(MORVANE_PROGRAM), arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
  // Windows' C runtime ends the program's lines with CR LF.
  const auto text = [](const QByteArray& bytes) { return QString::fromUtf8(bytes).remove(u'\r'); };
  return {process.exitCode(), text(process.readAllStandardOutput()),
          text(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)};
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplayAndOtherArgumentsAreRefused) {
  const QString usage = QStringLiteral("Aufruf: morvane [--help | --version]");
  const struct {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString firstOut;
    QString errLine;  // empty: nothing at all on stderr, so Qt never started
  } cases[] = {
      {"help", {"--help"}, 0, usage, ""},
      {"version", {"--version"}, 0, "Morvane 1.10", ""},
      {"help behind a Qt option", {"-style", "fusion", "--help"}, 0, usage, ""},
      {"unknown option", {"--bogus"}, 2, "", "morvane: unbekanntes Argument \"--bogus\""},
      {"file name behind Qt options",
       {"-style", "fusion", "--reverse", "-qwindowtitle", "T", "Tabelle.txt"},
       2,
       "",
       "morvane: unbekanntes Argument \"Tabelle.txt\""},
      {"Qt option without its value",
       {"-style"},
       2,
       "",
       "morvane: unbekanntes Argument \"-style\""},
#ifdef Q_OS_WIN
      {"help as Windows asks for it", {"/?"}, 0, "Aufruf: morvane [--help | --version]", ""},
#else
      // Windows always has its desktop to start the window on.
      {"no display to start the window on",
       {},
       1,
       "",
       "morvane: Das Fenster braucht eine grafische Sitzung (X11 oder Wayland), es fand keine."},
#endif
      {"option of another platform, which Qt leaves",
       {"-platform", "offscreen", "-style", "fusion", "-display", ":0"},
       2,
       "",
       "morvane: unbekanntes Argument \"-display\""},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunWithoutDisplay(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(outcome.out.section(u'\n', 0, 0), c.firstOut) << c.name;
    if (c.exitCode == 1) {
      EXPECT_EQ(outcome.err, QStringList{c.errLine}) << c.name;
    } else if (c.errLine.isEmpty()) {
      EXPECT_EQ(outcome.err, QStringList()) << c.name;
    } else {
      EXPECT_TRUE(outcome.err.contains(c.errLine) && outcome.err.contains(usage))
          << c.name << ": " << outcome.err.join('|').toStdString();
    }
  }
}

// What the program says before its window is in the run's language, as
// morvane-table's messages are, and fits a terminal; the window itself stays German.
TEST(CommandLineTest, SpeaksTheRunsLanguage) {
  const Outcome help = RunWithoutDisplay({"--help"}, QStringLiteral("en_US.UTF-8"));
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: morvane [--help | --version]\n\n")))
      << help.out.toStdString();
  EXPECT_TRUE(help.out.contains(QStringLiteral("  --version  show the version number and exit\n")))
      << help.out.toStdString();
  for (const QString& line : help.out.split(u'\n')) {
    EXPECT_LE(line.size(), 79) << line.toStdString();
  }
  const Outcome unknown = RunWithoutDisplay({"--bogus"}, QStringLiteral("en_GB.UTF-8"));
  EXPECT_EQ(unknown.err, QStringList({"morvane: unknown argument \"--bogus\"",
                                      "Usage: morvane [--help | --version]"}));
#ifndef Q_OS_WIN
  const Outcome none = RunWithoutDisplay({}, QStringLiteral("en_US.UTF-8"));
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, QStringList{"morvane: The window needs a graphical session (X11 or "
                                  "Wayland) and found none."});
#endif
  const Outcome german = RunWithoutDisplay({"--help"});
  for (const QString& line : german.out.split(u'\n')) {
    EXPECT_LE(line.size(), 79) << line.toStdString();
  }
  EXPECT_TRUE(german.out.contains(QStringLiteral("diese Hilfe zeigen und beenden")));
}

// The help tells where the system's own menu starts the window.
TEST(CommandLineTest, HelpNamesWhereTheMenuStartsTheWindow) {
  const QString help = RunWithoutDisplay({"--help"}).out.simplified();
#ifdef Q_OS_WIN
  EXPECT_TRUE(help.contains(u"(vom Startmenü aus: im Ordner \"Dokumente\")")) << help.toStdString();
  EXPECT_FALSE(help.contains(u"Anwendungsmenü")) << help.toStdString();
#else
  EXPECT_TRUE(help.contains(u"(vom Anwendungsmenü aus: im persönlichen Ordner)"))
      << help.toStdString();
#endif
}

}  // namespace
