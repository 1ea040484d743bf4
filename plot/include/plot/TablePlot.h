#pragma once
// The plot of the 256-entry table in the 256 x 256 field at the canvas origin.

#include <array>
#include <cstdint>

#include "plot/Canvas.h"

namespace plot {

using Table = std::array<std::uint8_t, 256>;

inline constexpr int kFieldSize = 256;

// The whole plot of `tabelle`; leaves the pen black and dotted, the brush aqua
// and the pen position at (128,255).
void ZeichneTabelle(Canvas& canvas, const Table& tabelle);

// Aqua brush and one rectangle over the field, with the pen as it stands.
void BlankField(Canvas& canvas);

}  // namespace plot
