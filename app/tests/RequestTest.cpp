// SPDX-License-Identifier: MIT
// "Tabelle erzeugen" in the real window, in a directory of its own.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PlotField.h"
#include "SpeedButton.h"
#include "TestSupport.h"
#include "plot/TablePlot.h"

namespace {

namespace fs = std::filesystem;

// Runs the table request through a real click on SpeedButton2 and checks the file, the plot, the
// global Tabelle and the box that reports the result. The request blanks the field, evaluates the
// formula, writes the file, redraws the plot and then reports; a failure on the way leaves the
// field blank. The file name is relative, so the fixture makes a temporary directory the current
// one for each test. Expected pictures are built on a separate canvas and compared with the screen
// while the box is open.
class TableRequestInWindowTest : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    ASSERT_TRUE(directory_.isValid());
    previous_ = fs::current_path();
    fs::current_path(directory_.path().toStdString());
  }
  void TearDown() override {
    // Must come before directory_ is destroyed with the fixture, as some systems refuse to remove
    // a directory that a process is working in.
    fs::current_path(previous_);
    ShownForm::TearDown();
  }

  static std::string FileBytes() {
    // Binary mode keeps CR LF as two bytes on every platform, so sizes can be compared. A file
    // that cannot be opened gives an empty string.
    std::ifstream in("DDS-Tabelle.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Screen and table before the click, and the plot drawn as the request draws it.
  plot::Canvas Blanked() const {
    plot::Canvas canvas = form->Field()->Canvas();
    plot::BlankField(canvas);
    return canvas;
  }

 private:
  QTemporaryDir directory_;
  fs::path previous_;
};

TEST_F(TableRequestInWindowTest, WritesTheFileRedrawsThePlotAndReports) {
  plot::Canvas expected = Blanked();
  std::string onScreenWhileOpen = "box never opened";
  const SeenBox seen = RunWatchingBox(
      [&] { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); }, CloseBy::kEnter,
      [&] {
        // Runs while the box is open, when the click has already filled Tabelle; drawn any
        // earlier, the expected plot would show the old values.
        plot::ZeichneTabelle(expected, Tabelle);
        onScreenWhileOpen = Difference(FieldOnScreen(*form), expected);
      });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Morvane");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.text, "\"DDS-Tabelle.txt\" wurde erstellt.");
  EXPECT_EQ(onScreenWhileOpen, "") << "redrawn before the report";
  EXPECT_EQ(Difference(form->Field()->Canvas(), expected), "");

  const std::string file = FileBytes();
  EXPECT_EQ(file.size(), 12u + 1348u);
  // Two characters for "; ", twelve for the title and two for the line end make the 16 compared
  // here.
  EXPECT_EQ(file.substr(0, 16), "; Sinustabelle\r\n");
  // At X = 0 the formula gives 128 + 127 * 0 = 128. Entry 64 of 256 is a quarter of the period,
  // where the sine is 1: 128 + 127 = 255.
  EXPECT_EQ(Tabelle[0], 128);
  EXPECT_EQ(Tabelle[64], 255);
}

TEST_F(TableRequestInWindowTest, RejectedFormulaLeavesTheFieldBlankAndTheFileAlone) {
  { std::ofstream("DDS-Tabelle.txt", std::ios::binary) << "old table"; }
  // Without parentheses around its argument the function is not accepted, so the request ends
  // before the file is touched.
  form->Formel->setText("Sin X");
  const plot::Canvas blank = Blanked();
  std::string onScreenWhileOpen = "box never opened";
  const SeenBox seen = RunWatchingBox(
      [&] { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); }, CloseBy::kClick,
      [&] {
        // Waits until the window has lost activation to the box, so that a repaint caused by this
        // would already show in the comparison.
        EXPECT_TRUE(AwaitDeactivation(*form));
        onScreenWhileOpen = Difference(FieldOnScreen(*form), blank);
      });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.text, QString::fromUtf8("Fehler: Formelsyntax überprüfen!"));
  EXPECT_EQ(onScreenWhileOpen, "");
  DeliverAllPendingEvents();
  EXPECT_EQ(Difference(FieldOnScreen(*form), blank), "") << "blank until the next repaint";
  EXPECT_EQ(FileBytes(), "old table");
  EXPECT_EQ(Tabelle, table::Table{});
}

TEST_F(TableRequestInWindowTest, AFileFailureReachesTheErrorBoxAndTheWindowGoesOn) {
  fs::create_directory("DDS-Tabelle.txt");  // in the way of the file
  const plot::Canvas blank = Blanked();
  const SeenBox error =
      RunWatchingBox([&] { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); });
  ASSERT_TRUE(error.shown);
  EXPECT_EQ(error.title, "Morvane");
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  EXPECT_EQ(error.text, "Dateizugriff verweigert.");
  EXPECT_EQ(Difference(FieldOnScreen(*form), blank), "") << "the redraw was skipped";

  // Removes the empty directory, which frees the name for the second request in the same window.
  fs::remove("DDS-Tabelle.txt");
  const SeenBox done =
      RunWatchingBox([&] { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); });
  EXPECT_EQ(done.text, "\"DDS-Tabelle.txt\" wurde erstellt.") << "the program runs on";
}

}  // namespace
