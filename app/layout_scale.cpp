#include "app/layout_scale.h"

#include <cmath>
#include <cstdlib>

namespace app {

int LayoutScale::Scale(int value) const {
  const long long product = static_cast<long long>(value) * measured_;
  const long long half = kDesignedTextHeight / 2;
  const long long magnitude = (std::llabs(product) + half) / kDesignedTextHeight;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

QRect LayoutScale::Scale(const QRect& designed) const {
  const int left = Scale(designed.x());
  const int top = Scale(designed.y());
  const int right = Scale(designed.x() + designed.width());
  const int bottom = Scale(designed.y() + designed.height());
  return QRect(left, top, right - left, bottom - top);
}

int PixelSizeForDpi(int designed_pixel_size, double logical_dpi) {
  return static_cast<int>(std::lround(designed_pixel_size * logical_dpi / kDesignedPixelsPerInch));
}

}  // namespace app
