// The Windows BMP file of an image: BITMAPFILEHEADER (14 bytes),
// BITMAPINFOHEADER (40 bytes), then the pixel rows bottom-up, each padded to
// a multiple of 4 bytes. All numbers little-endian.
//
//   649 x 465 at 24 bits: rows of 649 * 3 = 1947 bytes + 1 byte of fill,
//   image size 1948 * 465, file size 54 + 905820.
//
// Written here rather than by Qt's BMP writer because "1.bmp" must have the
// display's colour depth, 24 or 32 bits per pixel, and a resolution of 0 in
// its header, while Qt writes every picture at 24 bits and with the image's
// dots per metre, 3,780 (96 dpi) for the chart's.
#pragma once

#include <QByteArray>
#include <QImage>

namespace chart {

// The bytes of the BMP file for `image` at `bits_per_pixel` 24 (blue, green,
// red) or 32 (blue, green, red, 0) into `out`, reusing its buffer when it is
// large enough (every byte is written): the chart keeps one for every
// "1.bmp". Uncompressed, resolution 0, no colour table (colours used 0).
// Precondition: bits_per_pixel is 24 or 32 and the image is not null.
void EncodeBmpTo(const QImage& image, int bits_per_pixel, QByteArray& out);

// Row length in bytes, padding included.
int BmpRowBytes(int width, int bits_per_pixel);

}  // namespace chart
