// SPDX-License-Identifier: MIT
#include "PixelArt.h"

#include <algorithm>

namespace plot::testing {

// Turns canvas pixels into rows of characters and compares them with an expected picture.
// LooksLike takes the region's size from the expected rows, Art reads that region through Glyph,
// and Joined lays out both pictures for the failure message.
char Glyph(Rgb color) {
  switch (color) {
    case kBlack:
      return '#';
    case kAqua:
      return '.';
    case kFace:
      return '_';
    case kWhite:
      return 'w';
    case kRed:
      return 'r';
    default:
      return '?';
  }
}

std::vector<std::string> Art(const Canvas& canvas, const Rect& area) {
  std::vector<std::string> rows;
  // Cutting the area to the canvas avoids reading outside it; a region over the edge gives fewer
  // or shorter rows, which LooksLike reports as a mismatch.
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, canvas.Height()); ++y) {
    std::string row;
    for (int x = std::max(area.left, 0); x < std::min(area.right, canvas.Width()); ++x) {
      row += Glyph(canvas.Pixel(x, y));
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + '\n';
  return text;
}

::testing::AssertionResult LooksLike(const Canvas& canvas, int left, int top,
                                     const std::vector<std::string>& rows) {
  // The first row sets the width, so a row of another length cannot match.
  const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  const Rect area{left, top, left + width, top + static_cast<int>(rows.size())};
  const std::vector<std::string> actual = Art(canvas, area);
  if (actual == rows) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "region from (" << left << "," << top << ")\nexpected:\n"
                                       << Joined(rows) << "actual:\n"
                                       << Joined(actual);
}

}  // namespace plot::testing
