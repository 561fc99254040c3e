// The program's PNG writer, read back two independent ways: by Qt's PNG
// reader, and here chunk by chunk with zlib's crc32 and inflate, so that
// the colour type, the palette, the filter byte of each row and every CRC
// are checked against the format itself.
#include "chart/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/failures.h"
#include "chart/chart_view.h"
#include "chart/core/chart_config.h"
#include "chart/plot_command.h"
#include "chart_test_support.h"

namespace chart {
namespace {

using namespace testing_support;

constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kIndexedColour = 3;

// The distinct colours of an image (alpha dropped) in the order they first
// appear, row by row from the top left.
std::vector<QRgb> ColoursInOrder(const QImage& image) {
  std::vector<QRgb> order;
  std::unordered_map<QRgb, bool> seen;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = image.pixel(x, y) | 0xFF000000;
      if (seen.emplace(colour, true).second) order.push_back(colour);
    }
  }
  return order;
}

// Colour number k, distinct for every k below 512.
QRgb NumberedColour(int k) { return qRgb(k & 0xFF, (k >> 8) * 200, (k * 53) & 0xFF); }

// 40 x 20 pixels of `count` colours, the last of which appears only in the
// bottom right pixel: at 257 the palette is full when it comes.
QImage ColourSteps(int count) {
  QImage image(40, 20, QImage::Format_RGB32);
  for (int i = 0; i < 40 * 20; ++i) {
    image.setPixel(i % 40, i / 40, NumberedColour(i * 7 % (count - 1)));
  }
  image.setPixel(39, 19, NumberedColour(count - 1));
  return image;
}
QImage Exactly256Colours() { return ColourSteps(256); }
QImage Exactly257Colours() { return ColourSteps(257); }

QImage OnePixel() {
  QImage image(1, 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A picture of `width` x `height` with the colour `pixel(x, y)` at each
// pixel, filled row by row from the top left.
template <typename PixelAt>
QImage Filled(int width, int height, PixelAt pixel) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixel(x, y));
  }
  return image;
}

QImage Gradient() {
  return Filled(300, 200,
                [](int x, int y) { return qRgb(x * 255 / 299, y * 255 / 199, (x + y) & 0xFF); });
}

// Pixels that do not compress: their deflate stream takes several IDATs.
QImage Noise() {
  std::mt19937 random(7);
  return Filled(256, 256, [&](int, int) { return static_cast<QRgb>(random()) | 0xFF000000; });
}

// 200 colours scattered at random: a palette picture over several IDATs.
QImage PaletteNoise() {
  std::mt19937 random(11);
  return Filled(600, 400,
                [&](int, int) { return NumberedColour(static_cast<int>(random() % 200)); });
}

// The chart of one plot as the program exports it: in the colours of the
// window's palette, at ratio 1 and drawn at ratio 2.
QImage ChartAtRatio1() {
  ChartView view;
  AddPowerCurve(view, 225);
  return view.Picture();
}
QImage ChartAtRatio2() {
  ChartView view;
  AddPowerCurve(view, 225);
  return RenderChartImage(view.Model(), ChartColors::FromPalette(view.palette()), view.size(), 2);
}
// Other panel colours give the texts other antialiasing shades, which may
// be more than a palette holds.
QImage ChartInOtherColours() {
  ChartModel model;
  AddClick(model, 225);
  return RenderChartImage(model, TestColors(), QSize(kChartWidth, kChartHeight), 1);
}

// Another format than RGB32, with colours that are not opaque: the file
// holds what converting to RGB32 gives.
QImage HalfTransparent() {
  QImage image(30, 10, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgba(100, 50, 20, 255));
  for (int x = 0; x < 30; ++x) image.setPixel(x, 5, qPremultiply(qRgba(200, 100, 40, 128)));
  return image;
}

QImage OtherDensity() {
  QImage image = Gradient();
  image.setDotsPerMeterX(5000);
  image.setDotsPerMeterY(2000);
  return image;
}

struct PngCase {
  const char* name;
  QImage (*make)();
  // The colour type the picture must get; none where the count of the
  // chart's antialiasing shades decides.
  std::optional<std::uint8_t> colour_type;
};

// A failing case names its picture.
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngEncoderTest : public testing::TestWithParam<PngCase> {};

// Qt's reader gives back every pixel of the picture, and its density.
TEST_P(PngEncoderTest, ReadsBackAsTheSamePicture) {
  const QImage image = GetParam().make();
  const QByteArray png = EncodePng(image);
  QBuffer buffer;
  buffer.setData(png);
  QImageReader reader(&buffer, "png");
  const QImage decoded = reader.read();
  ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32),
            image.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(decoded.dotsPerMeterX(), image.dotsPerMeterX());
  EXPECT_EQ(decoded.dotsPerMeterY(), image.dotsPerMeterY());
}

struct Chunk {
  std::string type;
  QByteArray data;
  std::uint32_t crc = 0;
};

std::uint32_t Be32(const QByteArray& bytes, qsizetype at) {
  std::uint32_t v = 0;
  for (qsizetype i = at; i < at + 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[i]);
  return v;
}

// The chunks after the signature; a chunk that runs past the end fails.
std::vector<Chunk> Chunks(const QByteArray& png) {
  std::vector<Chunk> chunks;
  qsizetype at = 8;
  while (at < png.size()) {
    if (png.size() - at < 12) {
      ADD_FAILURE() << "a chunk header cut off at " << at;
      break;
    }
    const qsizetype length = Be32(png, at);
    if (png.size() - at - 12 < length) {
      ADD_FAILURE() << "a chunk runs past the end at " << at;
      break;
    }
    chunks.push_back(
        {png.mid(at + 4, 4).toStdString(), png.mid(at + 8, length), Be32(png, at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

// The file chunk by chunk: signature, IHDR first, then before the IDATs a
// pHYs and, for an indexed picture, a PLTE of the colours in order of first
// appearance (the format lets pHYs stand on either side of PLTE) and
// nothing else; consecutive IDATs of a stream deflated at zlib's fastest
// level whose inflated rows each start with filter 0 (None) and hold the
// pixels, IEND last; every CRC as zlib computes it.
// The colour type must be `colour_type` where given.
void ExpectWellFormedChunkByChunk(const QImage& picture,
                                  std::optional<std::uint8_t> colour_type_wanted) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QByteArray png = EncodePng(image);
  ASSERT_TRUE(png.startsWith(QByteArray::fromHex("89504e470d0a1a0a")));
  const std::vector<Chunk> chunks = Chunks(png);
  ASSERT_GE(chunks.size(), 4u);

  for (const Chunk& chunk : chunks) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.type.data()), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data.constData()),
                static_cast<uInt>(chunk.data.size()));
    EXPECT_EQ(chunk.crc, crc) << chunk.type;
  }

  const Chunk& ihdr = chunks.front();
  ASSERT_EQ(ihdr.type, "IHDR");
  ASSERT_EQ(ihdr.data.size(), 13);
  EXPECT_EQ(Be32(ihdr.data, 0), static_cast<std::uint32_t>(image.width()));
  EXPECT_EQ(Be32(ihdr.data, 4), static_cast<std::uint32_t>(image.height()));
  EXPECT_EQ(ihdr.data[8], 8);  // bits per sample
  const auto colour_type = static_cast<std::uint8_t>(ihdr.data[9]);
  EXPECT_EQ(ihdr.data.mid(10), QByteArray(3, '\0'));  // deflate, filter method 0, no interlace

  const std::vector<QRgb> colours = ColoursInOrder(image);
  const std::uint8_t expected_type = colours.size() <= 256 ? kIndexedColour : kTruecolour;
  EXPECT_EQ(colour_type, expected_type) << colours.size() << " colours";
  if (colour_type_wanted) {
    EXPECT_EQ(colour_type, *colour_type_wanted);
  }

  // The chunks between IHDR and the first IDAT, by type.
  std::size_t next = 1;
  std::map<std::string, QByteArray> ancillary;
  for (; next < chunks.size() && chunks[next].type != "IDAT"; ++next) {
    EXPECT_TRUE(ancillary.emplace(chunks[next].type, chunks[next].data).second)
        << "a second " << chunks[next].type;
  }
  std::set<std::string> expected_types = {"pHYs"};
  if (colour_type == kIndexedColour) expected_types.insert("PLTE");
  std::set<std::string> types;
  for (const auto& [type, data] : ancillary) types.insert(type);
  ASSERT_EQ(types, expected_types);

  const QByteArray& phys = ancillary["pHYs"];
  ASSERT_EQ(phys.size(), 9);
  EXPECT_EQ(Be32(phys, 0), static_cast<std::uint32_t>(image.dotsPerMeterX()));
  EXPECT_EQ(Be32(phys, 4), static_cast<std::uint32_t>(image.dotsPerMeterY()));
  EXPECT_EQ(phys[8], 1);  // per metre
  QByteArray palette;
  if (colour_type == kIndexedColour) {
    palette = ancillary["PLTE"];
    QByteArray expected;
    for (const QRgb c : colours) {
      expected.append(static_cast<char>(qRed(c)));
      expected.append(static_cast<char>(qGreen(c)));
      expected.append(static_cast<char>(qBlue(c)));
    }
    EXPECT_EQ(palette.size(), 3 * static_cast<qsizetype>(colours.size()));
    EXPECT_EQ(palette, expected);
  }
  QByteArray deflated;
  for (; next < chunks.size() && chunks[next].type == "IDAT"; ++next) {
    EXPECT_LE(chunks[next].data.size(), 65536);
    deflated += chunks[next].data;
  }
  ASSERT_EQ(next, chunks.size() - 1) << "a chunk between or after the IDATs";
  // Deflated at zlib's fastest level, as the stream's header says (FLEVEL,
  // its top two bits, 0): more would cost the chart twice the time.
  ASSERT_GE(deflated.size(), 2);
  EXPECT_EQ(static_cast<std::uint8_t>(deflated[1]) >> 6, 0);
  EXPECT_EQ(chunks.back().type, "IEND");
  EXPECT_TRUE(chunks.back().data.isEmpty());

  const qsizetype channels = colour_type == kIndexedColour ? 1 : 3;
  const qsizetype row_bytes = 1 + channels * image.width();
  QByteArray rows(row_bytes * image.height() + 1, '\0');  // one byte more finds a longer stream
  auto rows_size = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &rows_size,
                       reinterpret_cast<const Bytef*>(deflated.constData()),
                       static_cast<uLong>(deflated.size())),
            Z_OK);
  ASSERT_EQ(rows_size, static_cast<uLongf>(row_bytes * image.height()));
  int wrong_filters = 0;
  int wrong_pixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(rows.constData()) + y * row_bytes;
    wrong_filters += row[0] != 0;
    for (int x = 0; x < image.width(); ++x) {
      const std::uint8_t* rgb = row + 1 + channels * x;
      if (channels == 1) {
        const qsizetype entry = 3 * qsizetype{*rgb};
        if (entry >= palette.size()) {
          ++wrong_pixels;
          continue;
        }
        rgb = reinterpret_cast<const std::uint8_t*>(palette.constData()) + entry;
      }
      wrong_pixels += qRgb(rgb[0], rgb[1], rgb[2]) != (image.pixel(x, y) | 0xFF000000);
    }
  }
  EXPECT_EQ(wrong_filters, 0);
  EXPECT_EQ(wrong_pixels, 0);
}

TEST_P(PngEncoderTest, IsWellFormedChunkByChunk) {
  ExpectWellFormedChunkByChunk(GetParam().make(), GetParam().colour_type);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEncoderTest,
    testing::Values(PngCase{"ChartAtRatio1", ChartAtRatio1, kIndexedColour},
                    PngCase{"ChartAtRatio2", ChartAtRatio2, std::nullopt},
                    PngCase{"ChartInOtherColours", ChartInOtherColours, std::nullopt},
                    PngCase{"Exactly256Colours", Exactly256Colours, kIndexedColour},
                    PngCase{"Exactly257Colours", Exactly257Colours, kTruecolour},
                    PngCase{"OnePixel", OnePixel, kIndexedColour},
                    PngCase{"Gradient", Gradient, kTruecolour},
                    PngCase{"Noise", Noise, kTruecolour},
                    PngCase{"PaletteNoise", PaletteNoise, kIndexedColour},
                    PngCase{"HalfTransparent", HalfTransparent, kIndexedColour},
                    PngCase{"OtherDensity", OtherDensity, kTruecolour}),
    [](const auto& info) { return std::string(info.param.name); });

// The IDATs of the pictures that need several really are several: the
// split into chunks is exercised.
TEST(PngEncoderChunksTest, LargeStreamsSpanSeveralIdats) {
  for (QImage (*make)() : {Noise, PaletteNoise}) {
    int idats = 0;
    for (const Chunk& chunk : Chunks(EncodePng(make()))) idats += chunk.type == "IDAT";
    EXPECT_GE(idats, 2);
  }
}

// libpng refuses a side beyond a million pixels unless told otherwise, and
// the writer tells it the format's own limit: a wider picture is written.
TEST(PngEncoderChunksTest, WritesAPictureWiderThanAMillionPixels) {
  QImage image(1'000'001, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(1'000'000, 1, qRgb(1, 2, 3));
  ExpectWellFormedChunkByChunk(image, kIndexedColour);
}

TEST(PngEncoderChunksTest, NullPictureIsAWriteFailure) {
  EXPECT_THROW(EncodePng(QImage()), calc::EWriteError);
}

}  // namespace
}  // namespace chart
