// The chart that --plot writes against the window's: for the window's
// initial texts, SavePlot gives the "1.bmp" of a fresh window's first plot
// byte for byte, and its PNG holds the same pixels; so does the program's
// own --plot in each locale, whichever fonts it starts with. Run at 100 %
// and on the scaled screens (cli_plot_tests@2x, ...), where the window and
// SavePlot share the scaled screen that --plot --scale sets up.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/form1_fixture.h"
#include "calc/power_model.h"
#include "chart/chart_export.h"
#include "cli/headless_commands.h"
#include "common/input_texts.h"
#include "support/saved_environment.h"

namespace cli::testing {
namespace {

using app::testing::Control;
using app::testing::Form1Test;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

InputTexts InitialTexts() {
  InputTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = QStringView(common::kInitialFieldTexts[i]).toString();
  }
  return texts;
}

using HeadlessPlotTest = Form1Test;

TEST_F(HeadlessPlotTest, IsTheWindowsFirstPlotPixelForPixel) {
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);
  const QByteArray window_bmp = Contents(work_dir_.filePath(QStringLiteral("1.bmp")));
  ASSERT_FALSE(window_bmp.isEmpty());

  const calc::NumberSeparators separators = form_->Separators();
  const double power =
      calc::ComputePower(calc::ReadPowerInputs(FieldTextsOf(InitialTexts()), separators));
  EXPECT_EQ(power, 225.0);
  const QString bmp = work_dir_.filePath(QStringLiteral("plot.bmp"));
  const QString png = work_dir_.filePath(QStringLiteral("plot.png"));
  chart::PlotTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = InitialTexts()[i].toStdU16String();
  const chart::PlotRun run(texts, {100, 90, 40, 90}, power);
  const chart::ChartModel model = ModelOf(std::span(&run, 1), separators);
  SavePlot(bmp, chart::ExportFormat::kBmp, model);
  SavePlot(png, chart::ExportFormat::kPng, model);

  EXPECT_EQ(Contents(bmp), window_bmp);
  const QImage expected =
      QImage(work_dir_.filePath(QStringLiteral("1.bmp"))).convertToFormat(QImage::Format_RGB32);
  const QImage actual = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected) << "the PNG's pixels differ from the window's 1.bmp";
}

// The program's --plot, started as a process of its own with the fonts it
// chooses itself (the designed files alone, or the system's fonts where a
// separator is not in them: ar_EG's U+066B), draws the window's first plot
// in that locale, as this process draws it with the window's fonts.
TEST(HeadlessPlotProcessTest, DrawsTheWindowsFirstPlotInEachLocale) {
  const QLocale previous;
  for (const char* name : {"C", "de_DE", "ar_EG"}) {
    SCOPED_TRACE(name);
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString previous_dir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    qreal ratio = 1;
    {
      app::TForm1 form;
      form.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
      ratio = form.devicePixelRatioF();
      QTest::mouseClick(Control(form, "Button2"), Qt::LeftButton);
    }
    QLocale::setDefault(previous);
    QDir::setCurrent(previous_dir);

    QProcess plot;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"),
                       QStringLiteral("%1.UTF-8").arg(QLatin1String(name)));
    plot.setProcessEnvironment(environment);
    plot.setWorkingDirectory(work.path());
    // --scale is written as the locale writes its numbers: "1,25" in de_DE.
    QString scale = QString::number(ratio);
    scale.replace(u'.', QLocale(QString::fromLatin1(name)).decimalPoint());
    plot.start(
        QStringLiteral(POWER_ANGLE_PROGRAM),
        {QStringLiteral("--plot"), QStringLiteral("plot.bmp"), QStringLiteral("--scale"), scale});
    ASSERT_TRUE(plot.waitForFinished(60000));
    EXPECT_EQ(plot.exitCode(), 0);
    EXPECT_EQ(plot.readAllStandardError(), QByteArray());

    const QImage window = QImage(work.filePath(QStringLiteral("1.bmp")));
    const QImage command = QImage(work.filePath(QStringLiteral("plot.bmp")));
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(command.size(), window.size());
    int differing = 0;
    for (int y = 0; y < window.height(); ++y) {
      for (int x = 0; x < window.width(); ++x)
        differing += window.pixel(x, y) != command.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels of --plot that differ from the window's 1.bmp";
  }
}

// --plot draws as a window at its --scale would on the designed screen,
// whatever the user's environment asks Qt for, and says nothing: each
// variable below, which would change a window's picture, gives the same
// file as none, and no warning of Qt's (an empty XDG_RUNTIME_DIR is as good
// as none: a folder is lent all the same).
TEST(HeadlessPlotProcessTest, TheEnvironmentChangesNeitherTheFileNorTheSilence) {
  const auto plot = [](const QString& variable, const QString& value) {
    QTemporaryDir work;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!variable.isEmpty()) environment.insert(variable, value);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(POWER_ANGLE_PROGRAM),
                  {QStringLiteral("--plot"), QStringLiteral("plot.png"), QStringLiteral("--scale"),
                   QStringLiteral("1.5")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError(), QByteArray());
    return Contents(work.filePath(QStringLiteral("plot.png")));
  };
  const QByteArray plain = plot({}, {});
  ASSERT_FALSE(plain.isEmpty());
  const struct {
    const char* variable;
    const char* value;
  } cases[] = {
      {"QT_FONT_DPI", "192"},
      {"QT_SCREEN_SCALE_FACTORS", "2"},
      {"QT_USE_PHYSICAL_DPI", "1"},
      {"XDG_RUNTIME_DIR", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    EXPECT_EQ(plot(QString::fromLatin1(c.variable), QString::fromLatin1(c.value)), plain);
  }
}

// Without a runtime folder of the user's own, one is lent in TMPDIR, at the
// mode Qt asks for whatever the umask, and goes with the variable; the
// user's own is left alone.
TEST(LentRuntimeFolderTest, IsLentInTmpdirAndGoesAgain) {
  const test_support::SavedEnvironment saved({"TMPDIR", "XDG_RUNTIME_DIR"});
  QTemporaryDir folder;
  qputenv("TMPDIR", QFile::encodeName(folder.path()));
  qunsetenv("XDG_RUNTIME_DIR");
  const mode_t umask = ::umask(0277);
  QString lent;
  {
    const LentRuntimeFolder lending;
    lent = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_TRUE(lent.startsWith(folder.path() + QStringLiteral("/power-angle-")))
        << lent.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lent).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }
  ::umask(umask);
  EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
  qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
  {
    const LentRuntimeFolder lending;
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/4242"));
  }
  EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/4242"));
}

// The texts go to the fields in reading order: Uc, Eq, Xd, B.
TEST(HeadlessPowerTest, PrintsTheLogsLineForTheTextsInFieldOrder) {
  const calc::NumberSeparators dot{U'.', U','};
  EXPECT_EQ(PowerCalculationOutput({"100", "90", "40", "90"}, dot), QStringLiteral("P  = 225\n"));
  // 50 * 90 * sin 30 / 40; with Xd and B, or Uc and Xd, swapped it would differ.
  EXPECT_EQ(PowerCalculationOutput({"50", "90", "40", "30"}, dot), QStringLiteral("P  = 56.25\n"));
}

}  // namespace
}  // namespace cli::testing
