#include "chart/bmp_encoder.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace chart {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

void Put16(char*& out, std::uint16_t v) {
  *out++ = static_cast<char>(v & 0xFF);
  *out++ = static_cast<char>(v >> 8);
}

void Put32(char*& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace

int BmpRowBytes(int width, int bits_per_pixel) { return (width * bits_per_pixel / 8 + 3) / 4 * 4; }

void EncodeBmpTo(const QImage& source, int bits_per_pixel, QByteArray& bytes) {
  assert((bits_per_pixel == 24 || bits_per_pixel == 32) && !source.isNull());
  // No copy when the image is RGB32 already, as the chart's always is.
  const QImage image = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  const int row_bytes = BmpRowBytes(width, bits_per_pixel);
  const auto image_bytes =
      static_cast<std::uint32_t>(row_bytes) * static_cast<std::uint32_t>(height);
  const std::uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes;

  bytes.resize(static_cast<qsizetype>(offset + image_bytes));
  char* out = bytes.data();
  // BITMAPFILEHEADER
  *out++ = 'B';
  *out++ = 'M';
  Put32(out, offset + image_bytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, offset);
  // BITMAPINFOHEADER
  Put32(out, kInfoHeaderBytes);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
  Put16(out, 1);                                   // planes
  Put16(out, static_cast<std::uint16_t>(bits_per_pixel));
  Put32(out, 0);  // BI_RGB
  Put32(out, image_bytes);
  Put32(out, 0);  // horizontal resolution
  Put32(out, 0);  // vertical resolution
  Put32(out, 0);  // colours used: no colour table above 8 bits
  Put32(out, 0);  // important colours

  for (int y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
    char* const row_start =
        bytes.data() + offset + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes);
    char* row = row_start;
    for (int x = 0; x < width; ++x) {
      const QRgb p = pixels[x];
      *row++ = static_cast<char>(qBlue(p));
      *row++ = static_cast<char>(qGreen(p));
      *row++ = static_cast<char>(qRed(p));
      if (bits_per_pixel == 32) *row++ = 0;
    }
    std::memset(row, 0, static_cast<std::size_t>(row_start + row_bytes - row));  // row fill
  }
}

}  // namespace chart
