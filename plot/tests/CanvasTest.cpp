// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ExpectedScreen.h"
#include "PixelArt.h"
#include "plot/Canvas.h"
#include "testsupport/NamedRows.h"

namespace plot::testing {
namespace {

using testsupport::PrintTo;

// Checks what Canvas draws and what pen, brush, clip and position it holds. Each test builds its
// own small canvas filled with kFace, so no state passes between tests and an untouched pixel
// reads '_'. Most results are compared as text through LooksLike; sloped lines go against an
// ExpectedScreen, which accepts either pixel on a tie.
TEST(CanvasTest, StartsWithBlackSolidPenWhiteBrushAtOrigin) {
  const Canvas canvas(3, 2, kFace);
  EXPECT_EQ(canvas.PenColor(), kBlack);
  EXPECT_EQ(canvas.PenStyle(), PenStyleKind::kSolid);
  EXPECT_EQ(canvas.BrushColor(), kWhite);
  EXPECT_EQ(canvas.PenPosition(), (Point{0, 0}));
  EXPECT_TRUE(canvas.Clip().empty());
  EXPECT_TRUE(LooksLike(canvas, 0, 0, {"___", "___"}));
}

TEST(CanvasTest, RectangleLeavesOutRightAndBottomEdgesAndKeepsPenPosition) {
  Canvas canvas(8, 6, kFace);
  canvas.SetBrushColor(kAqua);
  canvas.MoveTo(5, 0);
  // Gives border columns 1 to 5 and rows 1 to 4, with the brush filling columns 2 to 4 of rows 2
  // and 3.
  canvas.Rectangle(1, 1, 6, 5);
  EXPECT_TRUE(LooksLike(canvas, 0, 0,
                        {"________",  //
                         "_#####__",  //
                         "_#...#__",  //
                         "_#...#__",  //
                         "_#####__",  //
                         "________"}));
  EXPECT_EQ(canvas.PenPosition(), (Point{5, 0}));
}

// The border pattern is anchored at the rectangle's own top-left corner, not
// at the canvas origin: (1,0) is a dot.
TEST(CanvasTest, DottedRectangleBorderAlternatesFromItsTopLeftCorner) {
  Canvas canvas(7, 5, kFace);
  canvas.SetPenStyle(PenStyleKind::kDot);
  canvas.SetBrushColor(kAqua);
  // Steps run clockwise: 0 to 4 along the top, 5 to 7 down the right side, 8 to 11 back along the
  // bottom, 12 and 13 up the left. Even steps are dots, so (1,2) at step 12 is black and (1,1) at
  // step 13 is a gap.
  canvas.Rectangle(1, 0, 6, 4);
  EXPECT_TRUE(LooksLike(canvas, 0, 0,
                        {"_#.#.#_",  //
                         "_....._",  //
                         "_#...#_",  //
                         "_.#.#._",  //
                         "_______"}));
}

// One line to draw and the whole canvas expected after it; the picture needs five rows of seven
// characters to fit the test's canvas.
struct LineCase {
  const char* name;
  PenStyleKind style;
  Point from;
  Point to;
  std::vector<std::string> picture;
};

class StraightLineTest : public ::testing::TestWithParam<LineCase> {};

// Leaving out the end pixel lets joined lines draw their shared point once, while the pen still
// moves there.
TEST_P(StraightLineTest, SetsStartPixelButNotEndPixelAndMovesPen) {
  const LineCase& c = GetParam();
  Canvas canvas(7, 5, kFace);
  canvas.SetPenStyle(c.style);
  canvas.MoveTo(c.from.x, c.from.y);
  canvas.LineTo(c.to.x, c.to.y);
  EXPECT_TRUE(LooksLike(canvas, 0, 0, c.picture));
  EXPECT_EQ(canvas.PenPosition(), c.to);
}

// Both directions are listed because the missing pixel changes ends: Right leaves out column 5,
// Left column 1. A line to its own start has no steps and sets nothing.
INSTANTIATE_TEST_SUITE_P(
    Canvas, StraightLineTest,
    ::testing::Values(LineCase{"Right",
                               PenStyleKind::kSolid,
                               {1, 2},
                               {5, 2},
                               {"_______", "_______", "_####__", "_______", "_______"}},
                      LineCase{"Left",
                               PenStyleKind::kSolid,
                               {5, 2},
                               {1, 2},
                               {"_______", "_______", "__####_", "_______", "_______"}},
                      LineCase{"Down",
                               PenStyleKind::kSolid,
                               {3, 0},
                               {3, 4},
                               {"___#___", "___#___", "___#___", "___#___", "_______"}},
                      LineCase{"Up",
                               PenStyleKind::kSolid,
                               {3, 4},
                               {3, 0},
                               {"_______", "___#___", "___#___", "___#___", "___#___"}},
                      LineCase{"DiagonalDownRight",
                               PenStyleKind::kSolid,
                               {0, 0},
                               {4, 4},
                               {"#______", "_#_____", "__#____", "___#___", "_______"}},
                      LineCase{"DiagonalUpLeft",
                               PenStyleKind::kSolid,
                               {6, 4},
                               {2, 0},
                               {"_______", "___#___", "____#__", "_____#_", "______#"}},
                      LineCase{"ToItsOwnStart",
                               PenStyleKind::kSolid,
                               {3, 2},
                               {3, 2},
                               {"_______", "_______", "_______", "_______", "_______"}},
                      // Gaps take the brush colour, here the canvas's first brush, white.
                      LineCase{"DottedRight",
                               PenStyleKind::kDot,
                               {0, 2},
                               {6, 2},
                               {"_______", "_______", "#w#w#w_", "_______", "_______"}},
                      LineCase{"DottedUp",
                               PenStyleKind::kDot,
                               {3, 4},
                               {3, 0},
                               {"_______", "___w___", "___#___", "___w___", "___#___"}}),
    testsupport::RowName());

TEST(CanvasTest, DottedPatternStartsAfreshWithEveryLine) {
  Canvas canvas(7, 1, kFace);
  canvas.SetPenStyle(PenStyleKind::kDot);
  canvas.LineTo(3, 0);
  // Starts at column 3 with a dot right beside the dot on column 2; a pattern carried on from the
  // first line would put a gap there.
  canvas.LineTo(6, 0);
  EXPECT_TRUE(LooksLike(canvas, 0, 0, {"#w##w#_"}));
}

// Sloped lines in every octant: each step along the longer axis sets exactly
// one pixel, the nearest to the ideal line.
TEST(CanvasTest, SlopedLineSetsOnePixelPerStepNearestTheIdealLine) {
  // Offsets up to 20 from (20,20) stay within 0 to 40, so the canvas cuts nothing off and the
  // pixel count below holds.
  const int offsets[] = {-20, -13, -7, -2, -1, 0, 1, 2, 5, 12, 20};
  for (int dx : offsets) {
    for (int dy : offsets) {
      SCOPED_TRACE(::testing::Message() << "line from (20,20) by (" << dx << "," << dy << ")");
      Canvas canvas(41, 41, kFace);
      canvas.MoveTo(20, 20);
      canvas.LineTo(20 + dx, 20 + dy);

      ExpectedScreen expected(41, 41, kFace);
      expected.Line({20, 20}, {20 + dx, 20 + dy}, [](int) { return kBlack; });
      EXPECT_TRUE(expected.Matches(canvas));
      // Matches alone would pass a line that sets both or neither of two tied pixels, so the count
      // is needed too. For the offset (20,1) the tie comes at step 10, and exactly 20 black pixels
      // must be found.
      int set = 0;
      for (Rgb pixel : canvas.Pixels()) set += pixel == kBlack ? 1 : 0;
      EXPECT_EQ(set, std::max(std::abs(dx), std::abs(dy)));
    }
  }
}

TEST(CanvasTest, DrawsOnlyInsideCanvasAndClipRegion) {
  Canvas canvas(6, 4, kFace);
  canvas.SetBrushColor(kAqua);
  canvas.SetClip({{0, 0, 2, 4}, {4, 1, 6, 3}});
  // The border falls on rows and columns -3 and 9, off the canvas, so only the aqua inside shows
  // in the two clip rectangles.
  canvas.Rectangle(-3, -3, 10, 10);
  canvas.MoveTo(-3, 3);
  canvas.LineTo(9, 3);
  // An empty clip lifts the limit: (5,3) lay outside both rectangles and can now be filled. Each
  // fill reaches past a corner and changes one pixel.
  canvas.SetClip({});
  canvas.Fill({-2, -2, 1, 1}, kRed);
  canvas.Fill({5, 3, 9, 9}, kRed);
  EXPECT_TRUE(LooksLike(canvas, 0, 0,
                        {"r.____",  //
                         "..__..",  //
                         "..__..",  //
                         "##___r"}));
}

TEST(CanvasTest, FillKeepsToTheClipAndIgnoresPenAndBrush) {
  Canvas canvas(4, 2, kFace);
  canvas.SetClip({{1, 0, 3, 1}});
  canvas.Fill({0, 0, 4, 2}, kRed);
  EXPECT_TRUE(LooksLike(canvas, 0, 0, {"_rr_", "____"}));
}

}  // namespace
}  // namespace plot::testing
