#include "plot/TablePlot.h"

namespace plot {

void RepaintField(Canvas& canvas, const Table& tabelle, const std::vector<Rect>& region,
                  Rgb background) {
  // The window system sends no paint for an empty region; an empty clip would
  // instead mean "draw everywhere".
  if (region.empty()) return;
  canvas.SetClip(region);
  for (const Rect& r : region) canvas.Fill(r, background);
  ZeichneTabelle(canvas, tabelle);
  canvas.SetClip({});
}

}  // namespace plot
