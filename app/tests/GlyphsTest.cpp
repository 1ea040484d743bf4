// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>

#include "SpeedButton.h"
#include "Unit1.h"

namespace {

// Checks the glyphs of both buttons, read from a window that is not shown: each has its expected
// size, a transparent bottom left pixel, at least one opaque pixel and no visible olive one.
TEST(GlyphsTest, ButtonsShowTheFirstImageWithOliveTransparent) {
  TForm1 form;
  const struct {
    const char* name;
    SpeedButton* button;
    QSize size;
  } glyphs[] = {{"question mark", form.SpeedButton1, {18, 18}},
                {"calculator", form.SpeedButton2, {16, 16}}};
  for (const auto& g : glyphs) {
    const QImage image = g.button->Glyph().toImage();
    EXPECT_EQ(image.size(), g.size) << g.name;
    EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0) << g.name;
    bool anyOlive = false;
    bool anyOpaque = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        anyOpaque = anyOpaque || qAlpha(pixel) == 255;
        // The mask drops the alpha byte, so 0xFF808000 counts as olive, while a fully transparent
        // pixel may keep any colour.
        anyOlive = anyOlive || (qAlpha(pixel) != 0 && (pixel & 0xFFFFFFu) == 0x808000u);
      }
    }
    EXPECT_TRUE(anyOpaque) << g.name;
    EXPECT_FALSE(anyOlive) << g.name;
  }
}

}  // namespace
