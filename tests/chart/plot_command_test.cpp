#include "chart/plot_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <bit>
#include <cerrno>
#include <string>

#include "calc/failures.h"
#include "chart/bmp_encoder.h"
#include "chart/chart_view.h"
#include "chart_test_support.h"
#include "support/field_texts.h"
#include "support/file_size_limit.h"

namespace chart {
namespace {

using namespace testing_support;

using Fields = std::array<std::u16string, 4>;
const Fields kStartTexts = {u"100", u"90", u"40", u"90"};

calc::FieldTextSource Source(const Fields& texts) {
  return [texts](calc::PowerField f) { return texts[static_cast<std::size_t>(f)]; };
}

// Each test runs in its own working directory, where "1.bmp" goes.
class PlotCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  }
  void TearDown() override { QDir::setCurrent(saved_); }

  void Click(const Fields& texts = kStartTexts) { RunPlotCommand(Source(texts), view_, {}); }
  std::size_t Count(int series) const { return view_.Model().SeriesAt(series).Count(); }
  QString FilePath() const { return dir_.path() + "/1.bmp"; }

  QString saved_;
  QTemporaryDir dir_;
  ChartView view_;
};

TEST_F(PlotCommandTest, StartingInputsGiveTheCurveTheLineAndTheFile) {
  Click();
  const Series& curve = view_.Model().SeriesAt(0);
  const Series& line = view_.Model().SeriesAt(1);
  ASSERT_EQ(curve.Count(), 361u);
  ASSERT_EQ(line.Count(), 361u);
  for (int i = 0; i < 361; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const calc::CurveSample s = calc::CurvePoint(i, 225);
    EXPECT_EQ(curve.X(k), s.x);
    EXPECT_EQ(curve.Y(k), s.y);
    EXPECT_EQ(line.X(k), s.x);
    EXPECT_EQ(line.Y(k), 160.0);
  }
  EXPECT_EQ(curve.Y(0), 0);
  EXPECT_EQ(curve.Y(180), 225);
  EXPECT_EQ(curve.MaxY(), 225);
  EXPECT_NEAR(curve.Y(360), 0, 1e-12);

  const QByteArray file = ReadAll(FilePath());
  ASSERT_EQ(file.size(), 54 + BmpRowBytes(649, view_.BitsPerPixel()) * 465);
  EXPECT_EQ(ReadBmp(FilePath()), ScreenOf(view_));
}

// Each click is remembered with the texts it read, as typed, and its P;
// a click whose export fails is a plot all the same, as its points are.
TEST_F(PlotCommandTest, RemembersEveryPlotWithItsTextsAndPower) {
  Click({u" 100", u"90", u"40", u"90"});
  Click({u"100", u"90", u"50", u"30"});
  ASSERT_TRUE(QFile::setPermissions(FilePath(), QFileDevice::ReadOwner));
  EXPECT_THROW(Click({u"1e2", u"90", u"80", u"90"}), calc::EFCreateError);
  const std::span<const PlotRun> plots = view_.Model().Plots();
  ASSERT_EQ(plots.size(), 3u);
  EXPECT_EQ(plots[0].Text(calc::PowerField::kUc), u" 100");
  EXPECT_EQ(plots[0].Amplitude(), 225.0);
  EXPECT_EQ(plots[1].Text(calc::PowerField::kXd), u"50");
  EXPECT_EQ(plots[1].Text(calc::PowerField::kB), u"30");
  EXPECT_EQ(plots[1].Amplitude(), calc::ComputePower({100, 90, 50, 30}));
  EXPECT_EQ(plots[2].Text(calc::PowerField::kUc), u"1e2");
  EXPECT_EQ(plots[2].Amplitude(), 112.5);
}

TEST_F(PlotCommandTest, TwoClicksWithTheSameInputsGiveTheSameFile) {
  Click();
  const QByteArray first = ReadAll(FilePath());
  Click();
  EXPECT_EQ(Count(0), 722u);
  EXPECT_EQ(Count(1), 722u);
  EXPECT_EQ(ReadAll(FilePath()), first);
}

// The command adds each click as one batch per series; the series must be
// exactly what 361 passes of AddPoint on series 0 and then series 1 give.
TEST_F(PlotCommandTest, BatchedClicksStoreWhatSingleAddPointsStore) {
  ChartView single;
  const std::array<Fields, 3> clicks = {kStartTexts, Fields{u"50", u"90", u"40", u"90"},
                                        Fields{u"-70", u"90", u"40", u"30"}};
  for (const Fields& texts : clicks) {
    Click(texts);
    const double power =
        calc::ComputePower(test_support::ReadInputs({texts[0], texts[1], texts[2], texts[3]}));
    for (int i = 0; i < calc::kCurveSampleCount; ++i) {
      const calc::CurveSample s = calc::CurvePoint(i, power);
      AddPoint(single, 0, s.x, s.y);
      AddPoint(single, 1, s.x, chart::kReferenceLevel);
    }
  }
  for (int series = 0; series < 2; ++series) {
    const Series& a = view_.Model().SeriesAt(series);
    const Series& b = single.Model().SeriesAt(series);
    ASSERT_EQ(a.Count(), 3u * 361);
    ASSERT_EQ(b.Count(), a.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(a.X(i)), std::bit_cast<std::uint64_t>(b.X(i))) << i;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(a.Y(i)), std::bit_cast<std::uint64_t>(b.Y(i))) << i;
    }
  }
  // Curves of different clicks alternate at every sample; the axis spans them all.
  EXPECT_EQ(view_.Model().SeriesAt(0).Y(3 * 180), 225);
  EXPECT_EQ(view_.Model().SeriesAt(0).Y(3 * 180 + 1), 112.5);
  EXPECT_EQ(view_.Model().Ranges().y_max, 225);
}

TEST_F(PlotCommandTest, OneClickCausesOneRepaint) {
  view_.show();
  QApplication::processEvents();
  int paints = 0;
  struct Counter : QObject {
    int* paints;
    explicit Counter(int* p) : paints(p) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*paints;
      return false;
    }
  } counter(&paints);
  view_.installEventFilter(&counter);
  Click();
  EXPECT_EQ(paints, 0);
  QApplication::processEvents();
  EXPECT_EQ(paints, 1);
  view_.removeEventFilter(&counter);
}

struct FailingInput {
  const char* name;
  Fields texts;
  std::string kind;
  std::string message;
};

class PlotCommandFailureTest : public PlotCommandTest,
                               public testing::WithParamInterface<FailingInput> {};

// A failure in reading or computing adds nothing and leaves the file alone.
TEST_P(PlotCommandFailureTest, AddsNothingAndLeavesTheFile) {
  Click();
  {
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier picture");
  }
  try {
    Click(GetParam().texts);
    FAIL() << "no failure";
  } catch (const calc::Exception& e) {
    EXPECT_EQ(e.KindName(), GetParam().kind);
    EXPECT_EQ(e.what(), GetParam().message);
  }
  EXPECT_EQ(Count(0), 361u);
  EXPECT_EQ(Count(1), 361u);
  EXPECT_EQ(view_.Model().Plots().size(), 1u);
  EXPECT_EQ(ReadAll(FilePath()), "earlier picture");
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlotCommandFailureTest,
                         testing::Values(FailingInput{"NotANumber",
                                                      {u"abc", u"90", u"40", u"90"},
                                                      "EConvertError",
                                                      "'abc' is not a valid floating point value"},
                                         FailingInput{"ZeroReactance",
                                                      {u"100", u"90", u"0", u"90"},
                                                      "EZeroDivide",
                                                      "Floating point division by zero"},
                                         FailingInput{"AngleOverflows",
                                                      {u"100", u"90", u"40", u"1e400"},
                                                      "EOverflow",
                                                      "Floating point overflow"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The export fails: the message names the full path, the old file stays,
// and the new points stay and are drawn.
TEST_F(PlotCommandTest, ReadOnlyFileFailsAndKeepsThePoints) {
  {
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("read-only picture");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(FilePath()).constData(), 0444), 0);
  try {
    Click();
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + FilePath().toStdString() + "\". Permission denied");
  }
  EXPECT_EQ(Count(0), 361u);
  EXPECT_EQ(Count(1), 361u);
  EXPECT_EQ(ReadAll(FilePath()), "read-only picture");
  EXPECT_GT(CountPixels(ScreenOf(view_), QRect(0, 0, 649, 465), kGreen), 300);
}

// "1.bmp" a FIFO that no one reads: the click never waits for a reader, it
// fails at once and keeps the points. "1.bmp" a dangling link: the picture
// is created where the link points, and the link stays.
TEST_F(PlotCommandTest, FifoFailsAtOnceAndADanglingLinkIsFollowed) {
  ASSERT_EQ(::mkfifo("1.bmp", 0666), 0);
  try {
    Click();
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + FilePath().toStdString() + "\". No such device or address");
  }
  EXPECT_EQ(Count(0), 361u);
  ASSERT_EQ(::unlink("1.bmp"), 0);
  ASSERT_EQ(::symlink("picture.bmp", "1.bmp"), 0);
  Click();
  EXPECT_TRUE(QFileInfo(FilePath()).isSymLink());
  EXPECT_EQ(ReadBmp(dir_.path() + "/picture.bmp"), ScreenOf(view_));
}

// The working directory is removed before the click: the export fails with
// the directory's former path, writes nothing anywhere (neither into the
// root nor beside the removed directory), and the points stay.
TEST_F(PlotCommandTest, VanishedWorkingDirectoryFailsAndWritesNothing) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("gone"));
  const QString gone = QFileInfo(dir_.path() + "/gone").canonicalFilePath();
  ASSERT_TRUE(QDir::setCurrent(gone));
  ASSERT_TRUE(QDir(dir_.path()).rmdir("gone"));
  const auto root_entries = [] {
    return QDir("/").entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
  };
  const QStringList root_before = root_entries();
  try {
    Click();
    FAIL() << "no failure";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + gone.toStdString() + "/1.bmp\". No such file or directory");
  }
  EXPECT_EQ(Count(0), 361u);
  EXPECT_EQ(Count(1), 361u);
  EXPECT_EQ(root_entries(), root_before);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(PlotCommandTest, FullDiskKeepsTheOldFileAndThePoints) {
  Click();
  const QByteArray first = ReadAll(FilePath());
  try {
    test_support::ScopedFileSizeLimit full_disk(4096);
    Click({u"50", u"90", u"40", u"90"});
    FAIL() << "no failure";
  } catch (const calc::EWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Stream write error");
  }
  EXPECT_EQ(Count(0), 722u);
  EXPECT_EQ(ReadAll(FilePath()), first);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1.bmp"});
}

}  // namespace
}  // namespace chart
