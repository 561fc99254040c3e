#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace app {

std::unique_ptr<QTranslator> InstallQtTranslation(const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ru"), folder) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  // Its destructor takes it out of the application again.
  return translator;
}

std::unique_ptr<QTranslator> InstallQtTranslation() {
  return InstallQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace app
