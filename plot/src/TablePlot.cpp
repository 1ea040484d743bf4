#include "plot/TablePlot.h"

namespace plot {

namespace {
constexpr int kLast = kFieldSize - 1;    // last column and row of the field
constexpr int kCentre = kFieldSize / 2;  // where the centre lines run
}  // namespace

void ZeichneTabelle(Canvas& canvas, const Table& tabelle) {
  canvas.SetBrushColor(kAqua);
  // With the pen as the previous drawing left it: solid black only the very first time.
  canvas.Rectangle(0, 0, kLast, kLast);

  canvas.SetPenStyle(PenStyle::Solid);
  // Segment 0 goes from wherever the pen stands to the first point, in the
  // brush colour, so that it vanishes on the aqua inside.
  for (int i = 0; i < kFieldSize; ++i) {
    canvas.SetPenColor(i == 0 ? kAqua : kBlack);
    canvas.LineTo(i, kLast - tabelle[static_cast<std::size_t>(i)]);
  }

  canvas.SetPenStyle(PenStyle::Dot);
  canvas.MoveTo(0, kCentre);
  canvas.LineTo(kLast, kCentre);
  canvas.MoveTo(kCentre, 0);
  canvas.LineTo(kCentre, kLast);
}

void BlankField(Canvas& canvas) {
  canvas.SetBrushColor(kAqua);
  canvas.Rectangle(0, 0, kLast, kLast);
}

}  // namespace plot
