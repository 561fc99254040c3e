// The desktop look: designed fonts and their substitutes, the system colours,
// the raised bevel, designed lengths in device pixels.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "look/bevel.h"
#include "look/designed_fonts.h"
#include "look/device_pixels.h"
#include "look/font_files.h"
#include "look/system_colours.h"

namespace {

// Every designed family maps to an installed one, and the font Qt actually
// picks is that family (so neither the window nor the chart depends on
// fontconfig's aliases).
TEST(DesignedFonts, EachDesignedFamilyHasAnInstalledSubstitute) {
  const struct {
    QStringView designed;
    const char* installed;
  } cases[] = {
      {look::kDesignedSansFamily, "Liberation Sans"},
      {look::kDesignedSerifFamily, "Liberation Serif"},
      {look::kDesignedArialFamily, "Liberation Sans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designed.toString().toStdString());
    EXPECT_EQ(look::SubstituteFamily(c.designed), QLatin1String(c.installed));
    EXPECT_EQ(QFontInfo(look::DesignedFont(c.designed, -11)).family(), QLatin1String(c.installed));
  }
  EXPECT_EQ(look::SubstituteFamily(u"DejaVu Sans"), QStringLiteral("DejaVu Sans"));
}

// Each designed font is drawn from its file of fonts-liberation2, whatever
// other fonts of the same names the machine holds (scripts/install-deps --tests
// installs fonts-liberation 1, whose glyphs differ, next to it).
TEST(DesignedFonts, DrawnFromTheirOwnFiles) {
  const struct {
    QStringView designed;
    bool bold;
    bool italic;
    const char* file;
  } cases[] = {
      {look::kDesignedSansFamily, false, false, "LiberationSans-Regular.ttf"},
      {look::kDesignedSansFamily, true, false, "LiberationSans-Bold.ttf"},
      {look::kDesignedArialFamily, false, false, "LiberationSans-Regular.ttf"},
      {look::kDesignedSerifFamily, false, false, "LiberationSerif-Regular.ttf"},
      {look::kDesignedSerifFamily, true, true, "LiberationSerif-BoldItalic.ttf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = QLatin1String(look::kLiberation2Folder) + u'/' + QLatin1String(c.file);
    ASSERT_TRUE(look::DesignedFontFiles().contains(QLatin1String(c.file)));
    const QRawFont expected(path, 11);
    ASSERT_TRUE(expected.isValid()) << "missing " << path.toStdString();
    const QRawFont used = QRawFont::fromFont(look::DesignedFont(c.designed, -11, c.bold, c.italic));
    // The header table holds the font's revision and a checksum of the whole
    // file, so two versions of a face never share it.
    EXPECT_EQ(used.fontTable("head"), expected.fontTable("head"));
  }
}

// Without the files nothing is pinned: fontconfig's choice stands.
TEST(DesignedFonts, MissingFilesPinNothing) {
  EXPECT_FALSE(look::UseDesignedFontFiles(QStringLiteral("/nonexistent/power-angle-fonts")));
  EXPECT_EQ(QFontInfo(look::DesignedFont(look::kDesignedSansFamily, -11)).family(),
            QStringLiteral("Liberation Sans"));
}

// Puts back, at the end of a test, the fontconfig configuration that was
// current at its start.
class KeptFontconfig {
 public:
  KeptFontconfig() : config_(FcConfigReference(nullptr)) {}
  ~KeptFontconfig() {
    FcConfigSetCurrent(config_);
    FcConfigDestroy(config_);
  }
  KeptFontconfig(const KeptFontconfig&) = delete;
  KeptFontconfig& operator=(const KeptFontconfig&) = delete;
  FcConfig* config() const { return config_; }

 private:
  FcConfig* config_;
};

// The font `config` draws `family` with, and how: its file and the
// rendering settings Qt takes from fontconfig.
std::string DrawnBy(FcConfig* config, const char* family, int weight, int slant) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, slant);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 11);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return "no match";
  std::string drawn;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    drawn += reinterpret_cast<const char*>(file);
  }
  for (const char* name :
       {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBOLDEN, FC_EMBEDDED_BITMAP}) {
    FcBool value = FcFalse;
    const FcResult got = FcPatternGetBool(match, name, 0, &value);
    drawn += std::string(" ") + name + "=" + (got == FcResultMatch ? std::to_string(value) : "-");
  }
  for (const char* name : {FC_HINT_STYLE, FC_LCD_FILTER, FC_RGBA}) {
    int value = 0;
    const FcResult got = FcPatternGetInteger(match, name, 0, &value);
    drawn += std::string(" ") + name + "=" + (got == FcResultMatch ? std::to_string(value) : "-");
  }
  FcPatternDestroy(match);
  return drawn;
}

// Every character of the chart's texts and labels with "." and ",".
constexpr std::u32string_view kChartCharacters =
    U"0123456789-E.,Зависимость мощности генератора от угла угол между Е.Д.С. и Uc Мощность P";

// The designed files alone: those eight fonts and no other, each face from
// the file the system's configuration gives it, drawn as it draws them.
TEST(DesignedFontsAlone, AreTheSystemsDesignedFontsAndNothingElse) {
  const KeptFontconfig system;
  const struct {
    const char* family;
    int weight;
    int slant;
  } faces[] = {
      {"Liberation Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
      {"Liberation Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
      {"Liberation Serif", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
      {"Liberation Serif", FC_WEIGHT_BOLD, FC_SLANT_ITALIC},
  };
  std::vector<std::string> by_system;
  for (const auto& face : faces)
    by_system.push_back(DrawnBy(system.config(), face.family, face.weight, face.slant));

  ASSERT_TRUE(look::UseDesignedFontFilesAlone(kChartCharacters));
  FcConfig* alone = FcConfigGetCurrent();
  ASSERT_NE(alone, system.config());
  for (std::size_t i = 0; i < std::size(faces); ++i) {
    EXPECT_EQ(DrawnBy(alone, faces[i].family, faces[i].weight, faces[i].slant), by_system[i]);
  }
  // Any other family falls back to one of the eight.
  const std::string fallback = DrawnBy(alone, "DejaVu Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN);
  EXPECT_EQ(fallback.rfind(look::kLiberation2Folder, 0), 0u) << fallback;

  QStringList listed;
  const FcFontSet* fonts = FcConfigGetFonts(alone, FcSetSystem);
  ASSERT_NE(fonts, nullptr);
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file), FcResultMatch);
    listed << QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).fileName();
  }
  QStringList designed = look::DesignedFontFiles();
  listed.sort();
  designed.sort();
  EXPECT_EQ(listed, designed);
}

// A character the designed files lack would need another font: nothing
// changes then, nor without the files.
TEST(DesignedFontsAlone, ChangeNothingWhenACharacterOrAFileIsMissing) {
  const KeptFontconfig system;
  const struct {
    const char* name;
    std::u32string characters;
    QString folder;
  } cases[] = {
      {"Arabic decimal separator", std::u32string(kChartCharacters) + U'\u066B',
       QLatin1String(look::kLiberation2Folder)},
      {"CJK", U"0\u4E2D", QLatin1String(look::kLiberation2Folder)},
      {"beyond the Basic Multilingual Plane", U"\U0001F600",
       QLatin1String(look::kLiberation2Folder)},
      {"a lone surrogate", std::u32string(1, char32_t{0xD800}),
       QLatin1String(look::kLiberation2Folder)},
      {"no files", std::u32string(kChartCharacters),
       QStringLiteral("/nonexistent/power-angle-fonts")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(look::UseDesignedFontFilesAlone(c.characters, c.folder));
    EXPECT_EQ(FcConfigGetCurrent(), system.config());
  }
}

// The designed text heights: ascent and descent each rounded up.
TEST(DesignedFonts, TextHeightsAsDesigned) {
  EXPECT_EQ(look::TextHeight(look::DesignedFont(look::kDesignedSansFamily, -11)), 13);
  EXPECT_EQ(look::TextHeight(look::DesignedFont(look::kDesignedSerifFamily, -16, true, true)), 19);
  const QFont font = look::DesignedFont(look::kDesignedSerifFamily, -16, true, true);
  EXPECT_TRUE(font.bold() && font.italic());
  EXPECT_EQ(font.pixelSize(), 16);
}

// A system colour does not change with the window's activation: the same
// colour is taken whatever group the palette is currently in.
TEST(SystemColours, IndependentOfTheCurrentColourGroup) {
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Inactive, QPalette::Button, QColor(4, 5, 6));
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setCurrentColorGroup(group);
    EXPECT_EQ(look::ColourOf(look::SystemColour::kBtnFace, palette), QColor(1, 2, 3));
  }
  EXPECT_EQ(look::ColourOf(look::SystemColour::kInactiveCaptionText, palette),
            QColor(212, 208, 200));
}

struct BevelCase {
  const char* name;
  int width;
  std::vector<const char*> rows;  // L highlight, D shadow, F face
};

class Bevel : public ::testing::TestWithParam<BevelCase> {};

TEST_P(Bevel, HighlightTopLeftShadowBottomRightFaceInside) {
  const BevelCase& c = GetParam();
  const int height = static_cast<int>(c.rows.size());
  const int width = static_cast<int>(std::strlen(c.rows[0]));
  QImage image(width, height, QImage::Format_RGB32);
  const QColor face(10, 10, 10), light(200, 200, 200), dark(90, 90, 90);
  QPainter painter(&image);
  look::PaintRaisedPanel(painter, image.rect(), face, light, dark, c.width);
  painter.end();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char want = c.rows[static_cast<std::size_t>(y)][x];
      EXPECT_EQ(image.pixelColor(x, y), want == 'L'   ? light
                                        : want == 'D' ? dark
                                                      : face)
          << x << "," << y;
    }
  }
}

// One pixel as designed; two device pixels for the designed one at 200 %,
// the designed 5 x 4 panel enlarged.
INSTANTIATE_TEST_SUITE_P(Widths, Bevel,
                         ::testing::Values(BevelCase{"OnePixel",
                                                     1,
                                                     {
                                                         "LLLLD",
                                                         "LFFFD",
                                                         "LFFFD",
                                                         "DDDDD",
                                                     }},
                                           BevelCase{"TwoPixels",
                                                     2,
                                                     {
                                                         "LLLLLLLLDD",
                                                         "LLLLLLLLDD",
                                                         "LLFFFFFFDD",
                                                         "LLFFFFFFDD",
                                                         "LLFFFFFFDD",
                                                         "LLFFFFFFDD",
                                                         "DDDDDDDDDD",
                                                         "DDDDDDDDDD",
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
  const char* name;
  int designed;
  qreal ratio;
  int device;
};

class DevicePixels : public ::testing::TestWithParam<LengthCase> {};

TEST_P(DevicePixels, RoundedToWholePixelsAndNeverLost) {
  EXPECT_EQ(look::DevicePixels(GetParam().designed, GetParam().ratio), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, DevicePixels,
    ::testing::Values(
        LengthCase{"LineAt100", 1, 1, 1}, LengthCase{"LineAt125", 1, 1.25, 1},
        LengthCase{"LineAt150", 1, 1.5, 2}, LengthCase{"LineAt200", 1, 2, 2},
        LengthCase{"AxisAt125HalfGoesUp", 2, 1.25, 3}, LengthCase{"TickAt200", 4, 2, 8},
        LengthCase{"FontAt125", 11, 1.25, 14}, LengthCase{"TitleFontAt150", 16, 1.5, 24},
        LengthCase{"LineAt50IsKept", 1, 0.5, 1},
        // Below a half, rounding alone would lose the line.
        LengthCase{"LineAt40IsKept", 1, 0.4, 1}, LengthCase{"LineAt10IsKept", 1, 0.1, 1},
        LengthCase{"AxisAt20IsKept", 2, 0.2, 1}, LengthCase{"NothingStaysNothing", 0, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's rounding of a widget's device size: the chart at 125 % and 150 %
// (811.25 x 581.25 and 973.5 x 697.5 device pixels).
TEST(DeviceSize, EachSideRoundedToTheNearestPixel) {
  EXPECT_EQ(look::DeviceSize(QSize(649, 465), 1), QSize(649, 465));
  EXPECT_EQ(look::DeviceSize(QSize(649, 465), 1.25), QSize(811, 581));
  EXPECT_EQ(look::DeviceSize(QSize(649, 465), 1.5), QSize(974, 698));
  EXPECT_EQ(look::DeviceSize(QSize(649, 465), 2), QSize(1298, 930));
}

// On an image of ratio 2, one unit of the painter is one pixel of the image
// after PaintInDevicePixels, not two.
TEST(PaintInDevicePixels, OneUnitIsOneDevicePixel) {
  for (const qreal ratio : {1.0, 1.25, 2.0}) {
    SCOPED_TRACE(ratio);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    EXPECT_EQ(look::PaintInDevicePixels(painter), ratio);
    painter.fillRect(3, 2, 1, 1, Qt::black);
    painter.end();
    int black = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(black, 1);
    EXPECT_EQ(image.pixel(3, 2), qRgb(0, 0, 0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  look::UseDesignedFontFiles();
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
