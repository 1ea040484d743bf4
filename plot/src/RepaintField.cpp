// SPDX-License-Identifier: MIT
#include "plot/TablePlot.h"

namespace plot {

void Repaint(Canvas& canvas, const std::vector<Rect>& region, Rgb background,
             const std::function<void()>& paint) {
  // The window system sends no paint for an empty region; an empty clip would
  // instead mean "draw everywhere".
  if (region.empty()) return;
  canvas.SetClip(region);
  for (const Rect& r : region) canvas.Fill(r, background);
  paint();
  canvas.SetClip({});
}

void RepaintField(Canvas& canvas, TableView table, const std::vector<Rect>& region,
                  Rgb background) {
  Repaint(canvas, region, background, [&] { ZeichneTabelle(canvas, table); });
}

}  // namespace plot
