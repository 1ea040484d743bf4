#include "plot/TablePlot.h"

namespace plot {

void ZeichneTabelle(Canvas&, const Table&) {}
void BlankField(Canvas&) {}

}  // namespace plot

namespace plot {
void RepaintField(Canvas&, const Table&, const std::vector<Rect>&, Rgb) {}
}  // namespace plot
