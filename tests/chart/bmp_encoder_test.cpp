#include "chart/bmp_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace chart {
namespace {

std::vector<std::uint8_t> Bytes(const QByteArray& a) { return {a.begin(), a.end()}; }

// The file of `image` in a fresh buffer.
QByteArray EncodeBmp(const QImage& image, int bits_per_pixel) {
  QByteArray bytes;
  EncodeBmpTo(image, bits_per_pixel, bytes);
  return bytes;
}

// A 3 x 2 image: top row red, green, blue; bottom row white, black, grey.
QImage SmallImage() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(1, 0, qRgb(0, 255, 0));
  image.setPixel(2, 0, qRgb(0, 0, 255));
  image.setPixel(0, 1, qRgb(255, 255, 255));
  image.setPixel(1, 1, qRgb(0, 0, 0));
  image.setPixel(2, 1, qRgb(0x12, 0x34, 0x56));
  return image;
}

std::vector<std::uint8_t> Headers(std::uint32_t file_size, std::uint8_t bits,
                                  std::uint32_t image_size) {
  const auto le32 = [](std::uint32_t v) {
    return std::vector<std::uint8_t>{
        static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  };
  std::vector<std::uint8_t> h = {'B', 'M'};
  for (auto part : {le32(file_size), le32(0), le32(54), le32(40), le32(3), le32(2)}) {
    h.insert(h.end(), part.begin(), part.end());
  }
  h.insert(h.end(), {1, 0, bits, 0});  // planes, bits per pixel
  for (auto part : {le32(0), le32(image_size), le32(0), le32(0), le32(0), le32(0)}) {
    h.insert(h.end(), part.begin(), part.end());
  }
  return h;
}

TEST(BmpEncoderTest, TwentyFourBitsBottomUpWithRowFill) {
  std::vector<std::uint8_t> expected = Headers(54 + 24, 24, 24);
  // Bottom row first: 9 bytes of blue, green, red, then 3 bytes of fill.
  expected.insert(expected.end(), {255, 255, 255, 0, 0, 0, 0x56, 0x34, 0x12, 0, 0, 0});
  expected.insert(expected.end(), {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});
  EXPECT_EQ(Bytes(EncodeBmp(SmallImage(), 24)), expected);
  // A reused buffer's old bytes never show through the fill.
  QByteArray reused(static_cast<qsizetype>(expected.size()), '\xFF');
  EncodeBmpTo(SmallImage(), 24, reused);
  EXPECT_EQ(Bytes(reused), expected);
}

TEST(BmpEncoderTest, ThirtyTwoBitsWithAZeroFourthByte) {
  std::vector<std::uint8_t> expected = Headers(54 + 24, 32, 24);
  expected.insert(expected.end(), {255, 255, 255, 0, 0, 0, 0, 0, 0x56, 0x34, 0x12, 0});
  expected.insert(expected.end(), {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
  EXPECT_EQ(Bytes(EncodeBmp(SmallImage(), 32)), expected);
}

TEST(BmpEncoderTest, DesignedChartSizeHasOneFillByteAtTwentyFourBits) {
  const QImage image(649, 465, QImage::Format_RGB32);
  EXPECT_EQ(BmpRowBytes(649, 24), 1948);
  EXPECT_EQ(BmpRowBytes(649, 32), 2596);
  EXPECT_EQ(EncodeBmp(image, 24).size(), 54 + 1948 * 465);
  EXPECT_EQ(EncodeBmp(image, 32).size(), 54 + 2596 * 465);
}

// Qt's own BMP reader as an independent check of the layout.
TEST(BmpEncoderTest, ReadsBackAsTheSameImage) {
  for (int bits : {24, 32}) {
    QImage image(37, 11, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7, y * 20, x ^ y));
    }
    const QImage decoded = QImage::fromData(EncodeBmp(image, bits), "BMP");
    ASSERT_FALSE(decoded.isNull()) << bits;
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image) << bits;
  }
}

}  // namespace
}  // namespace chart
