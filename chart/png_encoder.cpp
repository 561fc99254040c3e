#include "chart/png_encoder.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>

#include "calc/failures.h"

namespace chart {

namespace {

constexpr int kBitDepth = 8;
constexpr std::size_t kMostPaletteColours = 256;
static_assert(kMostPaletteColours == PNG_MAX_PALETTE_LENGTH);
// zlib's fastest level. For the chart of one plot: 13,798 bytes; level 2
// gives 13,572 and level 3 12,995 bytes for 2 % and 6 % more time, level 6
// 10,223 bytes in twice the time.
constexpr int kDeflateLevel = 1;
// libpng's deflate output buffer, and so the most an IDAT chunk holds: the
// chart's picture fits in one. libpng's own 8 KiB costs the chart about a
// tenth more time, in two IDATs.
constexpr std::size_t kIdatBytes = std::size_t{1} << 16;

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
        palette_[count_] = {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                            static_cast<png_byte>(colour)};
        ++count_;
        break;
      }
      slot = (slot + 1) & (kSlots - 1);
    }
    return indices_[slot];
  }

  // The PLTE chunk's entries: red, green, blue of each colour.
  const png_color* Palette() const { return palette_.data(); }
  int Count() const { return static_cast<int>(count_); }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr std::uint32_t kSlots = 1u << kSlotBits;
  static_assert(kSlots >= 4 * kMostPaletteColours);
  // No 24-bit colour.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint8_t, kSlots> indices_{};
  std::array<png_color, kMostPaletteColours> palette_{};
  std::size_t count_ = 0;
};

// An indexed picture: its palette and its rows, a palette index per pixel.
struct IndexedRows {
  ColourTable colours;
  std::unique_ptr<png_byte[]> rows;
  std::size_t row_bytes = 0;
};

// The picture's rows as palette indices; none as soon as a 257th colour
// appears.
std::optional<IndexedRows> IndexColours(const QImage& image) {
  const auto width = static_cast<std::size_t>(image.width());
  const auto height = static_cast<std::size_t>(image.height());
  std::optional<IndexedRows> indexed(std::in_place);
  indexed->row_bytes = width;
  indexed->rows = std::make_unique_for_overwrite<png_byte[]>(width * height);
  png_byte* out = indexed->rows.get();
  // Flat runs are the rule in the chart: a pixel like the one before it
  // skips the table.
  std::uint32_t previous = 0xFFFFFFFF;
  std::uint8_t previous_index = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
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

// libpng reports a failure by calling this, which must not return: it
// jumps back to the setjmp in WritePng. Warnings (none for what is written
// here) are not failures.
[[noreturn]] void OnPngError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng's output: appended to the QByteArray. No exception may pass through
// libpng's C frames, so a failed allocation becomes a libpng failure.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  try {
    out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}
void FlushNothing(png_structp /*png*/) {}

// The rows to write: the palette indices of an indexed picture, or the
// RGB32 pixels, which libpng reads as blue, green, red and a byte it drops.
struct PngRows {
  const png_byte* first;
  std::size_t stride;
};

// Writes the PNG file of `image` (RGB32) into `out`, indexed when `indexed`
// is given; false when libpng fails. Nothing here may own memory through a
// destructor: a failure leaves by longjmp past every frame up to the
// setjmp, whose objects would never be destroyed.
bool WritePng(const QImage& image, const IndexedRows* indexed, QByteArray& out) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // png and info are not changed after this point, so they hold their
  // values when a failure jumps back here.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendPngBytes, FlushNothing);
  // The format's own limit on the sides instead of libpng's default of a
  // million pixels, so that every picture is written.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), kBitDepth,
               indexed != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed != nullptr) {
    png_set_PLTE(png, info, indexed->colours.Palette(), indexed->colours.Count());
  }
  // The image's density, as Qt's writer gives it (3780 dots per metre, 96
  // dpi, by default) and Qt's reader takes it back.
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
  }
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kDeflateLevel);
  png_set_compression_buffer_size(png, kIdatBytes);
  png_write_info(png, info);

  PngRows rows{image.constBits(), static_cast<std::size_t>(image.bytesPerLine())};
  if (indexed != nullptr) {
    rows = {indexed->rows.get(), indexed->row_bytes};
  } else {
    // QRgb in memory, little-endian: blue, green, red, alpha.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  }
  for (int y = 0; y < image.height(); ++y) {
    png_write_row(png, rows.first + static_cast<std::size_t>(y) * rows.stride);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

QByteArray EncodePng(const QImage& picture) {
  if (picture.isNull()) throw calc::EWriteError();
  // No copy when the picture is RGB32 already, as the chart's always is.
  const QImage image = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QRgb's bytes are read as blue, green, red");
  const std::optional<IndexedRows> indexed = IndexColours(image);
  QByteArray png;
  if (!WritePng(image, indexed ? &*indexed : nullptr, png)) throw calc::EWriteError();
  return png;
}

}  // namespace chart
