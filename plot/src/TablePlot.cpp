// SPDX-License-Identifier: MIT
#include "plot/TablePlot.h"

namespace plot {

namespace {
// Column and row 255: the far edge that the rectangle and the centre lines
// stop short of (their last pixels are on 254), and the row of value 0.
constexpr int kFarEdge = kFieldSize - 1;
constexpr int kCentre = kFieldSize / 2;  // where the centre lines run
}  // namespace

void ZeichneTabelle(Canvas& canvas, TableView table) {
  canvas.SetBrushColor(kAqua);
  // With the pen as the previous drawing left it: solid black only the very first time.
  canvas.Rectangle(0, 0, kFarEdge, kFarEdge);

  canvas.SetPenStyle(PenStyleKind::kSolid);
  // Segment 0 goes from wherever the pen stands to the first point, in the
  // brush colour, so that it vanishes on the aqua inside.
  for (int i = 0; i < kFieldSize; ++i) {
    canvas.SetPenColor(i == 0 ? kAqua : kBlack);
    canvas.LineTo(i, kFarEdge - table[static_cast<std::size_t>(i)]);
  }

  canvas.SetPenStyle(PenStyleKind::kDot);
  canvas.MoveTo(0, kCentre);
  canvas.LineTo(kFarEdge, kCentre);
  canvas.MoveTo(kCentre, 0);
  canvas.LineTo(kCentre, kFarEdge);
}

void BlankField(Canvas& canvas) {
  canvas.SetBrushColor(kAqua);
  canvas.Rectangle(0, 0, kFarEdge, kFarEdge);
}

}  // namespace plot
