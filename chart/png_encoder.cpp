#include "chart/png_encoder.h"

// next_in as a pointer to const: the pixels are only read.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "calc/failures.h"

namespace chart {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kIndexedColour = 3;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kUnitMetre = 1;
constexpr std::size_t kMostPaletteColours = 256;
// zlib's fastest level: rows of flat colour pack almost as small as at the
// default level, in a fraction of the time.
constexpr int kDeflateLevel = 1;
// The deflate output buffer, and so the most an IDAT chunk holds.
constexpr std::size_t kIdatBytes = std::size_t{1} << 16;
// The most input one deflate call is given: zlib counts bytes in uInt.
constexpr std::size_t kDeflateInputStep = std::size_t{1} << 30;
static_assert(kDeflateInputStep <= std::numeric_limits<uInt>::max());
static_assert(kIdatBytes <= std::numeric_limits<uInt>::max());

// A QImage's sides are ints, so the rows of any image, a filter byte each,
// fit in memory's address range; no size below can overflow.
constexpr std::uint64_t kMostSide = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
static_assert(kMostSide * (kMostSide + 1) <=
              static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()));

void PutBe32(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v >> 24);
  out[1] = static_cast<std::uint8_t>(v >> 16);
  out[2] = static_cast<std::uint8_t>(v >> 8);
  out[3] = static_cast<std::uint8_t>(v);
}

void AppendBe32(QByteArray& png, std::uint32_t v) {
  std::uint8_t bytes[4];
  PutBe32(bytes, v);
  png.append(reinterpret_cast<const char*>(bytes), 4);
}

// Length, type, data and the CRC-32 of type and data. Every chunk here is
// far below the format's limit of 2^31 - 1 bytes.
void AppendChunk(QByteArray& png, const char (&type)[5], const std::uint8_t* data,
                 std::size_t size) {
  AppendBe32(png, static_cast<std::uint32_t>(size));
  png.append(type, 4);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
  // crc32 with a null buffer would start over: an empty chunk adds nothing.
  if (size > 0) {
    png.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    crc = crc32(crc, data, static_cast<uInt>(size));
  }
  AppendBe32(png, static_cast<std::uint32_t>(crc));
}

void AppendHeader(QByteArray& png, const QImage& image, std::uint8_t colour_type) {
  std::uint8_t ihdr[13];
  PutBe32(ihdr, static_cast<std::uint32_t>(image.width()));
  PutBe32(ihdr + 4, static_cast<std::uint32_t>(image.height()));
  ihdr[8] = kBitDepth;
  ihdr[9] = colour_type;
  ihdr[10] = 0;  // deflate
  ihdr[11] = 0;  // adaptive filtering, a filter byte per row
  ihdr[12] = 0;  // not interlaced
  AppendChunk(png, "IHDR", ihdr, sizeof ihdr);
}

// The image's density, as Qt's writer gave it (3780 dots per metre, 96 dpi,
// by default) and Qt's reader takes it back.
void AppendPhysicalSize(QByteArray& png, const QImage& image) {
  if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) return;
  std::uint8_t phys[9];
  PutBe32(phys, static_cast<std::uint32_t>(image.dotsPerMeterX()));
  PutBe32(phys + 4, static_cast<std::uint32_t>(image.dotsPerMeterY()));
  phys[8] = kUnitMetre;
  AppendChunk(png, "pHYs", phys, sizeof phys);
}

// The colours of a picture in the order they first appear, each with its
// palette index, up to 256 of them. Open addressing in a table four times
// the palette, so probes stay short.
class ColourTable {
 public:
  ColourTable() { keys_.fill(kEmpty); }

  // The palette index of the 24-bit `colour`, added if it is new; none when
  // it would be the 257th colour.
  std::optional<std::uint8_t> IndexOf(std::uint32_t colour) {
    // Fibonacci hashing: the multiplier spreads neighbouring shades apart.
    std::uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kSlotBits);
    while (keys_[slot] != colour) {
      if (keys_[slot] == kEmpty) {
        if (count_ == kMostPaletteColours) return std::nullopt;
        keys_[slot] = colour;
        indices_[slot] = static_cast<std::uint8_t>(count_);
        palette_[3 * count_] = static_cast<std::uint8_t>(colour >> 16);
        palette_[3 * count_ + 1] = static_cast<std::uint8_t>(colour >> 8);
        palette_[3 * count_ + 2] = static_cast<std::uint8_t>(colour);
        ++count_;
        break;
      }
      slot = (slot + 1) & (kSlots - 1);
    }
    return indices_[slot];
  }

  // The PLTE chunk's data: red, green, blue of each colour.
  const std::uint8_t* Palette() const { return palette_.data(); }
  std::size_t PaletteBytes() const { return 3 * count_; }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr std::uint32_t kSlots = 1u << kSlotBits;
  static_assert(kSlots >= 4 * kMostPaletteColours);
  // No 24-bit colour.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint8_t, kSlots> indices_{};
  std::array<std::uint8_t, 3 * kMostPaletteColours> palette_{};
  std::size_t count_ = 0;
};

// The rows of an indexed picture as deflate takes them: each a filter byte
// (None) and a palette index per pixel.
struct IndexedRows {
  ColourTable colours;
  std::unique_ptr<std::uint8_t[]> rows;
  std::size_t size = 0;
};

// The picture's rows as palette indices; none as soon as a 257th colour
// appears.
std::optional<IndexedRows> IndexColours(const QImage& image) {
  const auto width = static_cast<std::size_t>(image.width());
  const auto height = static_cast<std::size_t>(image.height());
  std::optional<IndexedRows> indexed(std::in_place);
  indexed->size = (width + 1) * height;
  indexed->rows = std::make_unique_for_overwrite<std::uint8_t[]>(indexed->size);
  std::uint8_t* out = indexed->rows.get();
  // Flat runs are the rule in the chart: a pixel like the one before it
  // skips the table.
  std::uint32_t previous = 0xFFFFFFFF;
  std::uint8_t previous_index = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *out++ = kFilterNone;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t colour = pixels[x] & 0xFFFFFF;
      if (colour != previous) {
        const std::optional<std::uint8_t> index = indexed->colours.IndexOf(colour);
        if (!index) return std::nullopt;
        previous = colour;
        previous_index = *index;
      }
      *out++ = previous_index;
    }
  }
  return indexed;
}

// A deflate stream at kDeflateLevel whose output goes into IDAT chunks of
// at most kIdatBytes. Every zlib failure raises EWriteError; the stream's
// memory is released on every path.
class IdatWriter {
 public:
  explicit IdatWriter(QByteArray& png)
      : png_(png), buffer_(std::make_unique_for_overwrite<Bytef[]>(kIdatBytes)) {
    if (deflateInit(&stream_, kDeflateLevel) != Z_OK) throw calc::EWriteError();
    StartBuffer();
  }
  IdatWriter(const IdatWriter&) = delete;
  IdatWriter& operator=(const IdatWriter&) = delete;
  ~IdatWriter() { deflateEnd(&stream_); }

  void Write(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      const std::size_t step = std::min(size, kDeflateInputStep);
      stream_.next_in = data;
      stream_.avail_in = static_cast<uInt>(step);
      Deflate(Z_NO_FLUSH);
      data += step;
      size -= step;
    }
  }

  // Ends the stream and writes what is left of it.
  void Finish() {
    Deflate(Z_FINISH);
    EmitIdat();
  }

 private:
  void StartBuffer() {
    stream_.next_out = buffer_.get();
    stream_.avail_out = static_cast<uInt>(kIdatBytes);
  }

  void EmitIdat() {
    const std::size_t size = kIdatBytes - stream_.avail_out;
    if (size > 0) AppendChunk(png_, "IDAT", buffer_.get(), size);
    StartBuffer();
  }

  void Deflate(int flush) {
    for (;;) {
      const int result = deflate(&stream_, flush);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
        throw calc::EWriteError();
      }
      if (stream_.avail_out == 0) {
        EmitIdat();
        continue;
      }
      // With room left over deflate has taken all the input and, when
      // asked to finish, ended the stream; anything else is a fault.
      if (stream_.avail_in != 0 || (flush == Z_FINISH && result != Z_STREAM_END)) {
        throw calc::EWriteError();
      }
      return;
    }
  }

  QByteArray& png_;
  std::unique_ptr<Bytef[]> buffer_;
  z_stream stream_{};
};

// Red, green, blue per pixel, a row at a time.
void WriteTruecolourRows(const QImage& image, IdatWriter& idat) {
  const auto width = static_cast<std::size_t>(image.width());
  const std::size_t row_bytes = 1 + 3 * width;
  const auto row = std::make_unique_for_overwrite<std::uint8_t[]>(row_bytes);
  row[0] = kFilterNone;
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* out = row.get() + 1;
    for (std::size_t x = 0; x < width; ++x) {
      const QRgb p = pixels[x];
      *out++ = static_cast<std::uint8_t>(qRed(p));
      *out++ = static_cast<std::uint8_t>(qGreen(p));
      *out++ = static_cast<std::uint8_t>(qBlue(p));
    }
    idat.Write(row.get(), row_bytes);
  }
}

}  // namespace

QByteArray EncodePng(const QImage& picture) {
  if (picture.isNull()) throw calc::EWriteError();
  // No copy when the picture is RGB32 already, as the chart's always is.
  const QImage image = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  const std::optional<IndexedRows> indexed = IndexColours(image);

  QByteArray png;
  png.append(reinterpret_cast<const char*>(kSignature.data()),
             static_cast<qsizetype>(kSignature.size()));
  AppendHeader(png, image, indexed ? kIndexedColour : kTruecolour);
  AppendPhysicalSize(png, image);
  if (indexed) {
    AppendChunk(png, "PLTE", indexed->colours.Palette(), indexed->colours.PaletteBytes());
    IdatWriter idat(png);
    idat.Write(indexed->rows.get(), indexed->size);
    idat.Finish();
  } else {
    IdatWriter idat(png);
    WriteTruecolourRows(image, idat);
    idat.Finish();
  }
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace chart
