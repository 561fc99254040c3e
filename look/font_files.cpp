#include "look/font_files.h"

#include <fontconfig/fontconfig.h>

#include <QFileInfo>

namespace look {

namespace {

constexpr const char* kFamilies[] = {"Liberation Sans", "Liberation Serif"};

// Text for an XML element's content.
QByteArray XmlEscaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// A configuration on top of the system's: the folder's files are accepted
// by their paths, and any other font of the two families is rejected. An
// accepted font cannot be rejected, whatever order the rules come in (a
// pattern protects only from patterns, hence the path as a pattern element
// rather than a glob).
QByteArray SelectionRules(const QString& folder) {
  QByteArray xml =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig><selectfont><acceptfont>";
  for (const QString& file : DesignedFontFiles()) {
    xml += "<pattern><patelt name=\"file\"><string>" + XmlEscaped(folder + u'/' + file) +
           "</string></patelt></pattern>";
  }
  xml += "</acceptfont><rejectfont>";
  for (const char* family : kFamilies) {
    xml += "<pattern><patelt name=\"family\"><string>";
    xml += family;
    xml += "</string></patelt></pattern>";
  }
  xml += "</rejectfont></selectfont></fontconfig>\n";
  return xml;
}

}  // namespace

QStringList DesignedFontFiles() {
  QStringList files;
  for (const char* family : {"LiberationSans", "LiberationSerif"}) {
    for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
      files << QStringLiteral("%1-%2.ttf").arg(QLatin1String(family), QLatin1String(face));
    }
  }
  return files;
}

bool UseDesignedFontFiles(const QString& folder) {
  for (const QString& file : DesignedFontFiles()) {
    if (!QFileInfo(folder + u'/' + file).isFile()) return false;
  }
  // The system's configuration without its fonts, then the rules, then the
  // fonts: the rules apply while the font list is built.
  FcConfig* config = FcInitLoadConfig();
  if (config == nullptr) return false;
  const QByteArray rules = SelectionRules(folder);
  const bool built =
      FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.constData()),
                                     FcTrue) == FcTrue &&
      FcConfigBuildFonts(config) == FcTrue && FcConfigSetCurrent(config) == FcTrue;
  // The current configuration holds its own reference.
  FcConfigDestroy(config);
  return built;
}

}  // namespace look
