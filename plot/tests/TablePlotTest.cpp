// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ExpectedScreen.h"
#include "PixelArt.h"
#include "plot/TablePlot.h"

namespace plot::testing {
namespace {

constexpr Point kWherePlotsEnd{128, 255};

// The bytes of a table, as the request fills them.
using Table = std::array<std::uint8_t, kFieldSize>;

Table Zeros() {
  return Table{};
}

// The extremes at chosen places: 128 (row 127, just above the horizontal
// centre line), 127 (on it), 255 (top border row), 1 (bottom border row),
// 0 (row 255, below the field), 200 across the vertical centre line, and a
// last sample far from the one before it.
Table Mixed() {
  Table t{};
  auto put = [&t](int from, int to, int value) {
    std::fill(t.begin() + from, t.begin() + to + 1, static_cast<std::uint8_t>(value));
  };
  put(0, 9, 128);
  put(10, 19, 127);
  put(20, 39, 255);
  put(40, 59, 1);
  put(60, 119, 0);
  put(120, 140, 200);
  put(141, 254, 0);
  put(255, 255, 255);
  return t;
}

// One sine period between 1 and 255, sloped segments of every steepness.
Table Sine() {
  Table t{};
  for (int i = 0; i < 256; ++i) {
    const double v = 128 + 127 * std::sin(2 * std::numbers::pi * i / 256);
    t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::nearbyint(v));
  }
  return t;
}

::testing::AssertionResult LeftAsEveryPlotLeavesIt(const Canvas& c) {
  if (c.PenColor() == kBlack && c.PenStyle() == PenStyleKind::kDot && c.BrushColor() == kAqua &&
      c.PenPosition() == kWherePlotsEnd && c.Clip().empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "canvas state after the plot is not black dotted pen, "
                                          "aqua brush, pen at (128,255), no clip";
}

// The window's client area, larger than the field, filled with the button face.
class TablePlotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 265;
  static constexpr int kHeight = 300;

  void Repaint(const Table& t) {
    RepaintField(screen_, t, {{0, 0, kWidth, kHeight}}, kFace);
    EXPECT_TRUE(LeftAsEveryPlotLeavesIt(screen_));
  }
  // What a full repaint of `t` shows, the pen standing at `pen` before it.
  ExpectedScreen Repainted(const Table& t, Point pen, bool first) const {
    ExpectedScreen expected(kWidth, kHeight, kFace);
    ExpectPlot(expected, t, pen, first);
    return expected;
  }

  Canvas screen_{kWidth, kHeight, kFace};
};

TEST_F(TablePlotTest, FirstDisplayHasSolidBorderAndAquaLeftColumn) {
  Repaint(Zeros());
  EXPECT_TRUE(Repainted(Zeros(), {0, 0}, true).Matches(screen_));

  // The aqua first segment ran from (0,0) down column 0; only the centre line's
  // first dot at (0,128) lies over it.
  EXPECT_TRUE(LooksLike(screen_, 0, 0, {".###", "....", "...."}));
  EXPECT_TRUE(LooksLike(screen_, 0, 126, {"....", "....", "#.#.", "...."}));
  // The curve on row 255 right under the bottom border; row 256 untouched.
  EXPECT_TRUE(LooksLike(screen_, 0, 253, {"....", ".###", "####", "____"}));
  // Column 255 and (255,255) keep the background.
  EXPECT_TRUE(LooksLike(screen_, 252, 252, {"..#__", "..#__", "###__", "###__", "_____"}));
  // The centre lines cross at (128,128).
  EXPECT_TRUE(LooksLike(screen_, 126, 126, {"..#..", ".....", "#.#.#", ".....", "..#.."}));
}

TEST_F(TablePlotTest, LaterRepaintHasDottedBorderAllAround) {
  Repaint(Zeros());
  Repaint(Zeros());
  EXPECT_TRUE(Repainted(Zeros(), kWherePlotsEnd, false).Matches(screen_));

  EXPECT_TRUE(LooksLike(screen_, 0, 0, {"#.#.", "....", "#..."}));
  // The aqua first segment along row 255 is covered again by the black curve.
  EXPECT_TRUE(LooksLike(screen_, 0, 253, {"....", "#.#.", "####", "____"}));
  EXPECT_TRUE(LooksLike(screen_, 126, 253, {".....", "#.#.#", "#####", "_____"}));
  EXPECT_TRUE(LooksLike(screen_, 252, 252, {"..#__", "...__", "#.#__", "###__", "_____"}));
}

TEST_F(TablePlotTest, ExtremeValuesLandOnBorderRowsCentreLinesAndRow255) {
  Repaint(Zeros());
  Repaint(Mixed());
  EXPECT_TRUE(Repainted(Mixed(), kWherePlotsEnd, false).Matches(screen_));

  // Value 128 on row 127 above the dotted centre line; the values 127 on row
  // 128 show only as its dot pattern. The aqua first segment came diagonally
  // from (128,255) and left (1,128) in a gap.
  EXPECT_TRUE(LooksLike(screen_, 0, 126, {"#.........", "##########", "#.#.#.#.#.", ".........."}));
  // Value 255 from column 20 on, solid over the dotted top border, reached by
  // a steep segment up column 20; value 1 likewise over the bottom border.
  EXPECT_TRUE(LooksLike(screen_, 17, 0, {".#.###", "...#.."}));
  EXPECT_TRUE(LooksLike(screen_, 37, 253, {"...#...", ".#.####", "_______"}));
  // From value 1 (up to sample 59) down to 0 on row 255, below the field.
  EXPECT_TRUE(LooksLike(screen_, 57, 254, {"####.", "___##", "_____"}));
  // Where values 200 stand, row 255 shows only the pixel (128,255) that the
  // aqua first segment started on.
  EXPECT_TRUE(LooksLike(screen_, 126, 254, {"#.#.#", "__.__", "_____"}));
  // Value 200 across the vertical centre line: a gap at (128,55).
  EXPECT_TRUE(LooksLike(screen_, 126, 54, {"..#..", "##.##", "..#.."}));
  // Last point (255,0) not set, though the steep last segment reaches column 255.
  EXPECT_TRUE(LooksLike(screen_, 253, 0, {".#_", "..#", ".##"}));
}

TEST_F(TablePlotTest, SlopedCurveOfSineTable) {
  Repaint(Zeros());
  Repaint(Sine());
  EXPECT_TRUE(Repainted(Sine(), kWherePlotsEnd, false).Matches(screen_));
  // In every plot after the first the aqua first segment starts at (128,255)
  // below the field.
  EXPECT_TRUE(LooksLike(screen_, 126, 254, {"#.#.#", "__.__"}));
}

TEST_F(TablePlotTest, BlankingLeavesRow255AndColumn255AsTheyWere) {
  Repaint(Zeros());
  ExpectedScreen expected(screen_);
  for (int y = 0; y <= 254; ++y) {
    for (int x = 0; x <= 254; ++x) {
      const bool border = x == 0 || y == 0 || x == 254 || y == 254;
      expected.Set(x, y, border && (x + y) % 2 == 0 ? kBlack : kAqua);
    }
  }
  BlankField(screen_);
  EXPECT_TRUE(expected.Matches(screen_));
  EXPECT_TRUE(LeftAsEveryPlotLeavesIt(screen_));
}

// What the click handler does: blank, then plot, with no background fill.
// The all-zero line of the first display stays visible under the new curve.
TEST_F(TablePlotTest, RedrawWithoutFillKeepsOldPixelsBelowTheField) {
  Repaint(Zeros());
  Table flat{};
  flat.fill(128);
  ExpectedScreen expected(screen_);
  ExpectPlot(expected, flat, kWherePlotsEnd, false);

  BlankField(screen_);
  ZeichneTabelle(screen_, flat);
  EXPECT_TRUE(expected.Matches(screen_));
  EXPECT_TRUE(LooksLike(screen_, 126, 254, {"#.#.#", "##.##", "_____"}));
  EXPECT_TRUE(LeftAsEveryPlotLeavesIt(screen_));
}

TEST_F(TablePlotTest, ClippedRepaintChangesOnlyItsRegion) {
  Repaint(Zeros());
  // The crossing of the vertical centre line, and a corner of the field with
  // part of row 255 and of the background beside it.
  const std::vector<Rect> region{{100, 40, 140, 70}, {0, 250, 20, 256}, {250, 250, 262, 262}};
  ExpectedScreen expected(screen_);
  const ExpectedScreen full = Repainted(Mixed(), kWherePlotsEnd, false);
  for (const Rect& r : region) expected.CopyFrom(full, r);

  RepaintField(screen_, Mixed(), region, kFace);
  EXPECT_TRUE(expected.Matches(screen_));
  EXPECT_TRUE(LeftAsEveryPlotLeavesIt(screen_));
  // The fill removed the old curve from row 255 inside the region only.
  EXPECT_TRUE(LooksLike(screen_, 18, 255, {"__##"}));
}

TEST_F(TablePlotTest, EmptyRepaintRegionDrawsNothing) {
  const Canvas before = screen_;
  RepaintField(screen_, Mixed(), {}, kFace);
  EXPECT_EQ(screen_.Pixels(), before.Pixels());
  EXPECT_EQ(screen_.PenPosition(), (Point{0, 0}));
  EXPECT_EQ(screen_.PenStyle(), PenStyleKind::kSolid);
}

TEST(TablePlotSmallWindowTest, ShowsTheTopLeftPartOfThePlotUnscaled) {
  Canvas small(100, 50, kFace);
  RepaintField(small, Mixed(), {{0, 0, 100, 50}}, kFace);
  ExpectedScreen expected(100, 50, kFace);
  ExpectPlot(expected, Mixed(), {0, 0}, true);
  EXPECT_TRUE(expected.Matches(small));
  EXPECT_TRUE(LeftAsEveryPlotLeavesIt(small));
}

}  // namespace
}  // namespace plot::testing
