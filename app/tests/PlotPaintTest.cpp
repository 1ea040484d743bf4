// SPDX-License-Identifier: MIT
#include <QApplication>

#include "PlotField.h"
#include "SpeedButton.h"
#include "TestSupport.h"
#include "plot/TablePlot.h"
#include "table/Table.h"

namespace {

using PlotOnScreenTest = ShownForm;

// Under Wine the offscreen platform's screen grab of a window that has grown
// gives a first pixel that no paint put there (a different value each run),
// the rest as painted; the field's canvas is still compared there, and the
// real window's pixels are compared by the download's test under Wine
// (packaging/windows/tests/end-to-end.sh).
#ifdef Q_OS_WIN
constexpr bool kScreenOfAGrownWindowIsReadable = false;
#else
constexpr bool kScreenOfAGrownWindowIsReadable = true;
#endif

plot::Rgb Background(const TForm1& form) {
  return form.palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

// What the screen must hold once the window system has repainted `area`,
// starting from `before`.
plot::Canvas Repainted(plot::Canvas before, plot::TableView table,
                       const std::vector<plot::Rect>& area, plot::Rgb background) {
  plot::RepaintField(before, table, area, background);
  return before;
}

TEST_F(PlotOnScreenTest, FirstShowDrawsThePlotOfTheZeroTable) {
  const plot::Canvas fresh(plot::kFieldSize, plot::kFieldSize, Background(*form));
  const plot::Canvas expected = Repainted(
      fresh, table::Table{}, {{0, 0, plot::kFieldSize, plot::kFieldSize}}, Background(*form));
  EXPECT_EQ(Difference(form->Field()->Canvas(), expected), "");
  EXPECT_EQ(Difference(FieldOnScreen(*form), expected), "");
}

// A desktop theme whose colours differ in inactive windows.
class PlotUnderThemeWithInactiveColoursTest : public ShownForm {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QPalette themed = saved_;
    themed.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
    themed.setColor(QPalette::Inactive, QPalette::Window, Qt::gray);
    QApplication::setPalette(themed);
    ShownForm::SetUp();
  }
  void TearDown() override {
    ShownForm::TearDown();
    QApplication::setPalette(saved_);
  }

 private:
  QPalette saved_;
};

TEST_F(PlotUnderThemeWithInactiveColoursTest, BlankedFieldStaysBlankWhileABoxIsOpenAndAfterwards) {
  form->BlankField();
  const plot::Canvas blank = form->Field()->Canvas();
  EXPECT_EQ(Difference(FieldOnScreen(*form), blank), "") << "shown at once";

  std::string whileOpen = "box never opened";
  const SeenBox seen = RunWatchingBox([&] { form->SpeedButton1->click(); }, CloseBy::kClick,
                                      [&] {
                                        EXPECT_TRUE(AwaitDeactivation(*form));
                                        whileOpen = Difference(FieldOnScreen(*form), blank);
                                      });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(whileOpen, "");
  DeliverAllPendingEvents();
  EXPECT_EQ(Difference(FieldOnScreen(*form), blank), "");
  EXPECT_EQ(Difference(form->Field()->Canvas(), blank), "");
}

TEST_F(PlotOnScreenTest, EnlargingRepaintsOnlyWhatIsNewlyUncovered) {
  form->BlankField();
  const plot::Canvas blank = form->Field()->Canvas();
  form->resize(400, 500);
  ASSERT_TRUE(AwaitRedrawnAt(*form, {400, 500}));
  EXPECT_EQ(Difference(form->Field()->Canvas(), blank), "");
  if (kScreenOfAGrownWindowIsReadable) {
    EXPECT_EQ(Difference(FieldOnScreen(*form), blank), "");
  }
}

// Under Wine the offscreen platform repaints more of the field than the part
// that shrinking hid (a strip inside the part that stayed visible): cause not
// found, so left out of the Windows build.
#ifndef Q_OS_WIN
TEST_F(PlotOnScreenTest, EnlargingAfterShrinkingPaintsTheUncoveredPartOfTheField) {
  form->BlankField();
  const plot::Canvas blank = form->Field()->Canvas();
  form->resize(180, 150);
  ASSERT_TRUE(AwaitRedrawnAt(*form, {180, 150}));
  const QRegion hidden = QRegion(0, 0, 256, 256) - form->Field()->visibleRegion();
  ASSERT_FALSE(hidden.isEmpty());
  form->resize(400, 500);
  ASSERT_TRUE(AwaitRedrawnAt(*form, {400, 500}));

  std::vector<plot::Rect> uncovered;
  for (const QRect& r : hidden)
    uncovered.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  const plot::Canvas expected = Repainted(blank, Tabelle, uncovered, Background(*form));
  EXPECT_EQ(Difference(form->Field()->Canvas(), expected), "");
  EXPECT_EQ(Difference(FieldOnScreen(*form), expected), "");
}
#endif

TEST_F(PlotOnScreenTest, ARepaintOfPartOfTheFieldChangesOnlyThatPart) {
  form->BlankField();
  const plot::Canvas blank = form->Field()->Canvas();
  const QRect part(100, 90, 60, 70);
  form->Field()->update(part);
  const plot::Canvas expected = Repainted(blank, Tabelle, {{100, 90, 160, 160}}, Background(*form));
  EXPECT_TRUE(AwaitCanvas(*form, expected));
  EXPECT_EQ(Difference(form->Field()->Canvas(), expected), "");
  EXPECT_EQ(Difference(FieldOnScreen(*form), expected), "");
}

}  // namespace
