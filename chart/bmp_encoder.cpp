#include "chart/bmp_encoder.h"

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

QByteArray EncodeBmp(const QImage& source, int bits_per_pixel) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  const int row_bytes = BmpRowBytes(width, bits_per_pixel);
  const auto image_bytes =
      static_cast<std::uint32_t>(row_bytes) * static_cast<std::uint32_t>(height);
  const std::uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes;

  QByteArray bytes(static_cast<qsizetype>(offset + image_bytes), '\0');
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

  const int bytes_per_pixel = bits_per_pixel / 8;
  for (int y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
    char* row =
        bytes.data() + offset + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes);
    for (int x = 0; x < width; ++x) {
      const QRgb p = pixels[x];
      row[0] = static_cast<char>(qBlue(p));
      row[1] = static_cast<char>(qGreen(p));
      row[2] = static_cast<char>(qRed(p));
      row += bytes_per_pixel;  // the fourth byte of 32 bits and the fill stay 0
    }
  }
  return bytes;
}

}  // namespace chart
