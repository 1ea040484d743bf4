// SPDX-License-Identifier: MIT
// The program run as a process with no display to connect to: a Qt window
// would abort there, so whatever answers must answer before Qt starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "GraphicalSession.h"

namespace {

struct Outcome {
  int exitCode = -1;
  QString firstOut;
  QStringList err;
};

Outcome RunWithoutDisplay(const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(MORVANE_PROGRAM), arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
  // Windows' C runtime ends the program's lines with CR LF.
  const auto lines = [](const QByteArray& bytes) { return QString::fromUtf8(bytes).remove(u'\r'); };
  return {process.exitCode(), lines(process.readAllStandardOutput()).section(u'\n', 0, 0),
          lines(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)};
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplayAndOtherArgumentsAreRefused) {
  const struct {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString firstOut;
    QString errLine;  // empty: nothing at all on stderr, so Qt never started
  } cases[] = {
      {"help", {"--help"}, 0, "Aufruf: morvane [--help | --version]", ""},
      {"version", {"--version"}, 0, "Morvane 1.10", ""},
      {"help behind a Qt option",
       {"-style", "fusion", "--help"},
       0,
       "Aufruf: morvane [--help | --version]",
       ""},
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
      {"no display to start the window on", {}, 1, "", ""},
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
    EXPECT_EQ(outcome.firstOut, c.firstOut) << c.name;
    if (c.exitCode == 1) {
      EXPECT_EQ(outcome.err, QStringList{QString::fromUtf8(kNoGraphicalSession).trimmed()})
          << c.name;
    } else if (c.errLine.isEmpty()) {
      EXPECT_EQ(outcome.err, QStringList()) << c.name;
    } else {
      EXPECT_TRUE(outcome.err.contains(c.errLine) &&
                  outcome.err.contains(QStringLiteral("Aufruf: morvane [--help | --version]")))
          << c.name << ": " << outcome.err.join('|').toStdString();
    }
  }
}

// The help tells where the system's own menu starts the window.
TEST(CommandLineTest, HelpNamesWhereTheMenuStartsTheWindow) {
  QProcess process;
  process.start(QStringLiteral(MORVANE_PROGRAM), {QStringLiteral("--help")});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString help = QString::fromUtf8(process.readAllStandardOutput()).remove(u'\r');
#ifdef Q_OS_WIN
  EXPECT_TRUE(help.contains(u"(vom\nStartmenü aus: im Ordner \"Dokumente\")"))
      << help.toStdString();
  EXPECT_FALSE(help.contains(u"Anwendungsmenü")) << help.toStdString();
#else
  EXPECT_TRUE(help.contains(u"(vom\nAnwendungsmenü aus: im persönlichen Ordner)"))
      << help.toStdString();
#endif
}

}  // namespace
