// A window that starts with the designed font files alone: its first frame
// is the frame it would draw with every font, and after it every font is
// there again, and not before the first frame is drawn. The binary starts
// as the program does (its own main); it runs twice offscreen, once with
// the system's configuration and once with a user's full hinting
// (FONTCONFIG_FILE, data/full_hinting.conf), where the window must draw its
// text again once the fonts change, and once more on X with the platform
// left to the program (tests/e2e/x_start_test.sh). Each case needs a
// process of its own, as ctest runs them: the fonts come back once per
// process.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QLocale>
#include <QTest>
#include <QTextLayout>
#include <cstdio>

#include "app/display_check.h"
#include "app/form1.h"
#include "app/guarded_application.h"
#include "app/startup.h"
#include "common/locale_separators.h"

namespace app {
namespace {

const QStringList kDesignedFamilies = {QStringLiteral("Liberation Sans"),
                                       QStringLiteral("Liberation Serif")};

// A font of the system's (fonts-dejavu-core) that is no designed one.
bool HasSystemFonts() { return QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")); }

// Whether the start was made with the designed font files alone, as the
// program makes it on X11 and offscreen.
bool started_alone = false;

bool UserRendering() { return qEnvironmentVariableIsSet("FONTCONFIG_FILE"); }

// Every widget lays out and draws its text anew.
void ChangeFontsEverywhere() {
  for (QWidget* widget : QApplication::allWidgets()) {
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(widget, &change);
  }
}

// The font the form's font draws `text` with, and whether it has the glyph.
QString DrawnWith(const QFont& font, const QString& text, bool& has_glyph) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  has_glyph = !runs.isEmpty() && !runs.front().glyphIndexes().isEmpty() &&
              runs.front().glyphIndexes().front() != 0;
  return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

TEST(FirstFrame, IsTheFrameOfAllFontsAndEveryFontComesBack) {
  ASSERT_TRUE(started_alone);
  ASSERT_FALSE(HasSystemFonts());
  TForm1 form;
  const QImage first = form.grab().toImage();
  bool has_glyph = true;
  // ar_EG's decimal separator: in no designed file.
  DrawnWith(form.font(), QStringLiteral("\u066B"), has_glyph);
  EXPECT_FALSE(has_glyph);

  BringAllFonts();
  EXPECT_TRUE(HasSystemFonts());
  const QString fallback = DrawnWith(form.font(), QStringLiteral("\u066B"), has_glyph);
  EXPECT_TRUE(has_glyph);
  EXPECT_FALSE(kDesignedFamilies.contains(fallback)) << fallback.toStdString();

  const QImage after = form.grab().toImage();
  ChangeFontsEverywhere();
  const QImage fresh = form.grab().toImage();
  EXPECT_TRUE(after == fresh) << "some text kept the fonts of the first frame";
  if (UserRendering()) {
    EXPECT_FALSE(first == fresh) << "the user's hinting did not reach the window";
  } else {
    EXPECT_TRUE(first == fresh) << "the first frame differs from the frame with every font";
  }
}

// Notes whether every font is there when `window` paints for the first
// time; installed after BringAllFontsAfterFirstPaint, it sees each event
// first.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QWidget& window) : window_(window) { window.installEventFilter(this); }
  bool painted = false;
  bool system_fonts_at_first_paint = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && !painted) {
      painted = true;
      system_fonts_at_first_paint = HasSystemFonts();
    }
    return false;
  }

 private:
  QWidget& window_;
};

TEST(FirstFrame, IsDrawnBeforeEveryFontComesBackAndEveryFontComesAfterIt) {
  ASSERT_TRUE(started_alone);
  TForm1 form;
  BringAllFontsAfterFirstPaint(form);
  FirstPaintWatch watch(form);
  EXPECT_FALSE(HasSystemFonts());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(QTest::qWaitFor(HasSystemFonts, 5000));
  ASSERT_TRUE(watch.painted);
  EXPECT_FALSE(watch.system_fonts_at_first_paint) << "the first frame had every font";
}

// Every text of a fresh window is made of FirstFrameCharacters.
TEST(FirstFrame, HoldsEveryCharacterOfAFreshWindow) {
  const calc::NumberSeparators separators = common::SeparatorsOf(QLocale());
  const std::u32string characters = FirstFrameCharacters(separators);
  TForm1 form;
  QStringList texts;
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    for (const char* property : {"text", "plainText"}) {
      const QVariant value = widget->property(property);
      if (value.isValid()) texts << value.toString();
    }
  }
  ASSERT_GE(texts.size(), 11) << texts.join(u'|').toStdString();
  for (const QString& text : texts) {
    for (const char32_t c : text.toUcs4()) {
      if (c == U'\n') continue;
      EXPECT_NE(characters.find(c), std::u32string::npos)
          << "U+" << std::hex << static_cast<unsigned>(c) << " of " << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
  // Offscreen (test discovery runs this binary without the tests'
  // environment), unless asked to start as the program starts on a desktop,
  // choosing the platform itself (tests/e2e/x_start_test.sh).
  if (qEnvironmentVariableIsEmpty("POWER_ANGLE_AS_ON_A_DESKTOP")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ::testing::InitGoogleTest(&argc, argv);
  QString problem;
  bool fonts_alone = false;
  if (!app::ChooseWindowSystemAndFonts(
          {}, app::FirstFrameCharacters(common::SeparatorsOf(QLocale(QLocale::C))), fonts_alone,
          problem)) {
    std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
    return 1;
  }
  app::GuardedApplication application(argc, argv);
  app::EndDisplayCheck();
  app::ConfigureApplication(application);
  app::started_alone = fonts_alone;
  return RUN_ALL_TESTS();
}
