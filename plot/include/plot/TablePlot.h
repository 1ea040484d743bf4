// SPDX-License-Identifier: MIT
#pragma once
// The plot of the 256-entry table in the 256 x 256 field at the canvas origin.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "plot/Canvas.h"

namespace plot {

inline constexpr int kFieldSize = 256;

// The 256 sample bytes to draw, one per column. A view of them, which the
// table's own type (table::Table) converts to, so that drawing a table needs
// nothing of the library that computes it.
using TableView = std::span<const std::uint8_t, kFieldSize>;

// The whole plot of `table`; leaves the pen black and dotted, the brush aqua
// and the pen position at (128,255).
void ZeichneTabelle(Canvas& canvas, TableView table);

// Aqua brush and one rectangle over the field, with the pen as it stands.
void BlankField(Canvas& canvas);

// A repaint asked for by the window system: `region` is first filled with the
// background, then `paint` draws, clipped to it; pixels outside stay as they were.
// An empty region is no repaint at all: nothing is drawn and the canvas state stays.
void Repaint(Canvas& canvas, const std::vector<Rect>& region, Rgb background,
             const std::function<void()>& paint);

// Repaint with the plot of `table` as the paint.
void RepaintField(Canvas& canvas, TableView table, const std::vector<Rect>& region, Rgb background);

}  // namespace plot
