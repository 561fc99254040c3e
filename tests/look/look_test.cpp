// The desktop look: designed fonts and their substitutes, the system colours,
// the raised bevel.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "look/bevel.h"
#include "look/designed_fonts.h"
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

TEST(Bevel, HighlightTopLeftShadowBottomRightFaceInside) {
  QImage image(5, 4, QImage::Format_RGB32);
  const QColor face(10, 10, 10), light(200, 200, 200), dark(90, 90, 90);
  QPainter painter(&image);
  look::PaintRaisedPanel(painter, image.rect(), face, light, dark);
  painter.end();
  const char* expected[] = {
      "LLLLD",
      "LFFFD",
      "LFFFD",
      "DDDDD",
  };
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const QColor want = expected[y][x] == 'L' ? light : expected[y][x] == 'D' ? dark : face;
      EXPECT_EQ(image.pixelColor(x, y), want) << x << "," << y;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
