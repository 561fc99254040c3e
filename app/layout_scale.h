// Scaling of the designed layout when the window's font is not as high as
// designed. The layout was made for a text height of 13 pixels; where the
// window's font measures otherwise, every control's edges and every font a
// control sets itself are multiplied by measured / 13. The window's own
// position and size are never scaled.
#pragma once

#include <QRect>

namespace app {

inline constexpr int kDesignedTextHeight = 13;
inline constexpr int kDesignedPixelsPerInch = 96;

class LayoutScale {
 public:
  // `measured_text_height` is the text height of the window's font, taken
  // after that font's height was multiplied by the screen's logical dpi / 96.
  explicit LayoutScale(int measured_text_height) : measured_(measured_text_height) {}

  // v * measured / 13, rounded half away from zero.
  int Scale(int value) const;
  // Scales the left, top, right and bottom edges:
  //   LayoutScale(16).Scale(QRect(72, 40, 121, 21)) -> QRect(89, 49, 149, 26)
  QRect Scale(const QRect& designed) const;

 private:
  int measured_;
};

// The window font's pixel size on a screen of `logical_dpi`: the designed
// size multiplied by logical_dpi / 96, rounded.
int PixelSizeForDpi(int designed_pixel_size, double logical_dpi);

}  // namespace app
