#include "plot/TablePlot.h"

namespace plot {

void ZeichneTabelle(Canvas&, const Table&) {}
void BlankField(Canvas&) {}

}  // namespace plot
