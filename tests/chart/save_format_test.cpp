// The format a save dialog writes for a typed name: the typed extension
// when the dialog offers it, the selected filter's for a name without one,
// a refusal for any other.
#include "chart/save_format.h"

#include <gtest/gtest.h>

namespace chart {
namespace {

constexpr ExportFormat kPictures[] = {ExportFormat::kPng, ExportFormat::kSvg, ExportFormat::kPdf,
                                      ExportFormat::kBmp};
constexpr ExportFormat kData[] = {ExportFormat::kCsv};

const char kPictureChoices[] = ".png, .svg, .pdf или .bmp";

struct Case {
  const char* typed;
  std::span<const ExportFormat> offered;
  ExportFormat selected;
  const char* file;                    // the name written; none when refused
  std::optional<ExportFormat> format;  // none: refused
  const char* choices;                 // the refusal's list of extensions
};

TEST(ChooseSaveFormat, FollowsTheTypedExtensionAppendsTheFiltersOrRefuses) {
  const Case cases[] = {
      // The typed extension wins over the selected filter, in any case.
      {"/d/chart.png", kPictures, ExportFormat::kPng, "/d/chart.png", ExportFormat::kPng, nullptr},
      {"/d/chart.svg", kPictures, ExportFormat::kPng, "/d/chart.svg", ExportFormat::kSvg, nullptr},
      {"/d/chart.PDF", kPictures, ExportFormat::kBmp, "/d/chart.PDF", ExportFormat::kPdf, nullptr},
      {"/d/chart.Bmp", kPictures, ExportFormat::kSvg, "/d/chart.Bmp", ExportFormat::kBmp, nullptr},
      {"/d/points.csv", kData, ExportFormat::kCsv, "/d/points.csv", ExportFormat::kCsv, nullptr},
      // No extension: the selected filter's is appended; a "." in a
      // folder's name is not the file's.
      {"/d/chart", kPictures, ExportFormat::kPng, "/d/chart.png", ExportFormat::kPng, nullptr},
      {"/d/chart", kPictures, ExportFormat::kPdf, "/d/chart.pdf", ExportFormat::kPdf, nullptr},
      {"/d.v2/chart", kPictures, ExportFormat::kBmp, "/d.v2/chart.bmp", ExportFormat::kBmp,
       nullptr},
      {"/d/points", kData, ExportFormat::kCsv, "/d/points.csv", ExportFormat::kCsv, nullptr},
      // Any other extension is refused, whatever the filter.
      {"/d/chart.jpg", kPictures, ExportFormat::kPng, nullptr, std::nullopt, kPictureChoices},
      {"/d/points.csv", kPictures, ExportFormat::kPng, nullptr, std::nullopt, kPictureChoices},
      {"/d/chart.png.txt", kPictures, ExportFormat::kPng, nullptr, std::nullopt, kPictureChoices},
      {"/d/chart.", kPictures, ExportFormat::kPng, nullptr, std::nullopt, kPictureChoices},
      {"/d/.hidden", kPictures, ExportFormat::kPng, nullptr, std::nullopt, kPictureChoices},
      {"/d/picture.png", kData, ExportFormat::kCsv, nullptr, std::nullopt, ".csv"},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    const SaveChoice choice = ChooseSaveFormat(typed, c.offered, c.selected);
    EXPECT_EQ(choice.format, c.format) << c.typed;
    if (c.format) {
      EXPECT_EQ(choice.file, QString::fromUtf8(c.file)) << c.typed;
      EXPECT_TRUE(choice.refusal.isEmpty()) << c.typed;
    } else {
      const QString name = typed.mid(typed.lastIndexOf(u'/') + 1);
      EXPECT_EQ(choice.refusal, QStringLiteral("Файл \"%1\" не сохранён: расширение должно быть %2")
                                    .arg(name, QString::fromUtf8(c.choices)))
          << c.typed;
    }
  }
}

}  // namespace
}  // namespace chart
