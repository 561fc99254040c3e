/*
 * Settles a save's name and format from the typed extension, the offered formats and the selected
 * filter, or words a refusal that lists what is offered.
 */
#include "chart/save_format.h"

#include <QFileInfo>
#include <algorithm>

namespace chart {

namespace {

// ".png, .svg, .pdf или .bmp"; ".csv" for one.
QString Choices(std::span<const ExportFormat> offered) {
  QString text;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (i > 0) text += i + 1 == offered.size() ? QStringLiteral(" или ") : QStringLiteral(", ");
    text += u'.' + SuffixOf(offered[i]);
  }
  return text;
}

}  // namespace

SaveChoice ChooseSaveFormat(const QString& file_name, std::span<const ExportFormat> offered,
                            ExportFormat selected) {
  const QString name = QFileInfo(file_name).fileName();
  // Only the last path part is searched, so "/d.x/chart" still gets the suffix.
  if (!name.contains(u'.')) return {file_name + u'.' + SuffixOf(selected), selected, {}};
  const std::optional<ExportFormat> typed = ExportFormatOf(file_name);
  if (typed && std::find(offered.begin(), offered.end(), *typed) != offered.end()) {
    return {file_name, typed, {}};
  }
  // The two-argument arg fills both places in one pass, so a "%2" inside the name stays as typed.
  return {file_name, std::nullopt,
          QStringLiteral("Файл \"%1\" не сохранён: расширение должно быть %2")
              .arg(name, Choices(offered))};
}

}  // namespace chart
