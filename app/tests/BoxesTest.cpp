// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTest>
#include <stdexcept>

#include "Boxes.h"
#include "HandlerBoundary.h"
#include "SpeedButton.h"
#include "TestSupport.h"

namespace {

using BoxesTest = ShownForm;

// Checks the message boxes the window can open and the text rule for error messages. The window
// tests hand RunWatchingBox an action that opens a box; it closes the box in the chosen way and
// returns what it saw as a SeenBox. One test lets an exception leave RunHandler, expects the error
// box in its place, and then uses the window again. WithFullStop is checked on plain strings,
// without a window.
const QString kProgramInfo = QString::fromUtf8(
    "Hilfsprogramm zur Erstellung von DDS-\n"
    "Funktionstabellen: 8 Bit / 256 Takte\n"
    "\n"
    "Morvane – Tabellen für die direkte digitale Synthese\n"
    "Version 1.10, letzte Änderung 08/02/2015");

TEST_F(BoxesTest, ProgramInfoShowsTheFiveLinesWithoutIconAndOneOk) {
  const SeenBox seen =
      RunWatchingBox([&] { QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); });
  // Stops the test here if no box came up, as the fields checked below would then describe
  // nothing.
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Morvane");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.text, kProgramInfo);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_TRUE(seen.applicationModal);
  EXPECT_TRUE(seen.closed);
}

TEST_F(BoxesTest, MessageBoxClosesByEveryWayItsOneButtonOffers) {
  const struct {
    const char* name;
    CloseBy closeBy;
  } ways[] = {{"click", CloseBy::kClick},
              {"Enter", CloseBy::kEnter},
              {"Escape", CloseBy::kEscape},
              {"close box", CloseBy::kCloseBox}};
  for (const auto& way : ways) {
    // Each pass opens a new box from the same window, so a box that stayed open would also disturb
    // the ways after it.
    const SeenBox seen = RunWatchingBox([&] { form->SpeedButton1->click(); }, way.closeBy);
    EXPECT_TRUE(seen.shown) << way.name;
    EXPECT_TRUE(seen.closed) << way.name;
  }
}

// The rule goes by character code, with the full stop at 0x2E: "/" at 0x2F is the nearest code
// that gains a stop, while "-" at 0x2D, "," at 0x2C and the blank at 0x20 do not. An empty message
// has no last character and stays empty.
TEST(FullStopTest, IsAppendedWhenTheLastCharacterLiesAboveTheFullStop) {
  const struct {
    const char* name;
    QString message;
    QString shown;
  } cases[] = {
      {"letter", "Datei nicht gefunden", "Datei nicht gefunden."},
      {"digit", "I/O-Fehler 87", "I/O-Fehler 87."},
      {"umlaut", QString::fromUtf8("Überlauf"), QString::fromUtf8("Überlauf.")},
      {"slash (0x2F)", "a/", "a/."},
      {"full stop", "Fertig.", "Fertig."},
      {"exclamation mark", "Fehler!", "Fehler!"},
      {"comma", "a,", "a,"},
      {"closing parenthesis", "(a)", "(a)"},
      {"hyphen", "DDS-", "DDS-"},
      {"blank", "a ", "a "},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithFullStop(c.message), c.shown) << c.name;
}

TEST_F(BoxesTest, AFailureLeavingAHandlerShowsTheErrorBoxAndTheProgramRunsOn) {
  bool stepAfterFailure = false;
  const SeenBox error = RunWatchingBox([&] {
    RunHandler([&] {
      throw std::runtime_error("Datei nicht gefunden");
      // The throw leaves the lambda before this assignment, so the flag stays false unless the
      // handler were somehow resumed.
      stepAfterFailure = true;
    });
  });
  ASSERT_TRUE(error.shown);
  EXPECT_EQ(error.title, "Morvane");
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  EXPECT_EQ(error.text, "Datei nicht gefunden.");
  EXPECT_EQ(error.buttons, QStringList{"OK"}) << "the platform's own button, in German too";
  EXPECT_FALSE(stepAfterFailure);

  const SeenBox info =
      RunWatchingBox([&] { QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); });
  EXPECT_TRUE(info.shown) << "the window still works";
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
