// SPDX-License-Identifier: MIT
#pragma once
// Canvas regions as text, one character per pixel, so that an expectation
// reads like the screen and a failure shows what was drawn:
//   '#' black   '.' aqua   '_' button face   'w' white   'r' red   '?' anything else

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/Canvas.h"

namespace plot::testing {

// Stand-in for the system's button-face colour that the window is filled with.
inline constexpr Rgb kFace = 0xF0F0F0;
inline constexpr Rgb kRed = 0xFF0000;

char Glyph(Rgb color);

// The pixels of `area` that lie on the canvas, one line per row.
std::vector<std::string> Art(const Canvas& canvas, const Rect& area);

std::string Joined(const std::vector<std::string>& rows);

// The canvas region whose top-left pixel is (left,top) looks exactly like `rows`.
::testing::AssertionResult LooksLike(const Canvas& canvas, int left, int top,
                                     const std::vector<std::string>& rows);

}  // namespace plot::testing
