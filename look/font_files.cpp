#include "look/font_files.h"

#include <fontconfig/fontconfig.h>

#include <QFileInfo>
#include <string_view>

namespace look {

namespace {

constexpr const char* kFamilies[] = {"Liberation Sans", "Liberation Serif"};

// Text for an XML element's content.
QByteArray XmlEscaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

constexpr char kXmlHead[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
    "<fontconfig>";
constexpr char kXmlTail[] = "</fontconfig>\n";

// Accepts the folder's designed files by their paths. An accepted font
// cannot be rejected, whatever order the rules come in (a pattern protects
// only from patterns, hence the path as a pattern element rather than a
// glob).
QByteArray AcceptDesignedFiles(const QString& folder) {
  QByteArray xml = "<acceptfont>";
  for (const QString& file : DesignedFontFiles()) {
    xml += "<pattern><patelt name=\"file\"><string>" + XmlEscaped(folder + u'/' + file) +
           "</string></patelt></pattern>";
  }
  return xml + "</acceptfont>";
}

// A configuration on top of the system's: the folder's files are accepted
// and any other font of the two families is rejected.
QByteArray SelectionRules(const QString& folder) {
  QByteArray xml = kXmlHead;
  xml += "<selectfont>" + AcceptDesignedFiles(folder) + "<rejectfont>";
  for (const char* family : kFamilies) {
    xml += "<pattern><patelt name=\"family\"><string>";
    xml += family;
    xml += "</string></patelt></pattern>";
  }
  return xml + "</rejectfont></selectfont>" + kXmlTail;
}

// A whole configuration: the folder, read through the system's font caches
// (where fc-cache keeps them on Debian), with its designed files accepted
// and every other font rejected (an empty pattern matches any font), and
// the rendering Debian's configuration gives every font.
QByteArray DesignedFilesAlone(const QString& folder) {
  QByteArray xml = kXmlHead;
  xml += "<dir>" + XmlEscaped(folder) + "</dir>";
  xml +=
      "<cachedir>/var/cache/fontconfig</cachedir>"
      "<cachedir prefix=\"xdg\">fontconfig</cachedir>";
  xml += "<selectfont>" + AcceptDesignedFiles(folder) + "<rejectfont><pattern/></rejectfont>";
  xml +=
      "</selectfont>"
      "<match target=\"pattern\">"
      "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
      "<edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>"
      "<edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>"
      "</match>";
  return xml + kXmlTail;
}

bool AllFilesIn(const QString& folder) {
  for (const QString& file : DesignedFontFiles()) {
    if (!QFileInfo(folder + u'/' + file).isFile()) return false;
  }
  return true;
}

// Whether `config` lists exactly the designed files and each holds every
// one of `characters`.
bool HoldsAll(FcConfig* config, std::u32string_view characters) {
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  if (fonts == nullptr || fonts->nfont != static_cast<int>(DesignedFontFiles().size())) {
    return false;
  }
  for (int i = 0; i < fonts->nfont; ++i) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) {
      return false;
    }
    for (const char32_t c : characters) {
      if (FcCharSetHasChar(charset, c) != FcTrue) return false;
    }
  }
  return true;
}

// Reads `xml` into `config`, then builds its font list.
bool ParseAndBuild(FcConfig* config, const QByteArray& xml) {
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()),
                                        FcTrue) == FcTrue &&
         FcConfigBuildFonts(config) == FcTrue;
}

// Makes `config` current if `usable`; the current configuration holds its
// own reference.
bool MakeCurrentIf(FcConfig* config, bool usable) {
  const bool current = usable && FcConfigSetCurrent(config) == FcTrue;
  FcConfigDestroy(config);
  return current;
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
  if (!AllFilesIn(folder)) return false;
  // The system's configuration without its fonts, then the rules, then the
  // fonts: the rules apply while the font list is built.
  FcConfig* config = FcInitLoadConfig();
  if (config == nullptr) return false;
  return MakeCurrentIf(config, ParseAndBuild(config, SelectionRules(folder)));
}

bool UseDesignedFontFilesAlone(std::u32string_view characters, const QString& folder) {
  if (!AllFilesIn(folder)) return false;
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return false;
  return MakeCurrentIf(
      config, ParseAndBuild(config, DesignedFilesAlone(folder)) && HoldsAll(config, characters));
}

void LeaveDesignedFontFilesAlone(const QString& folder) {
  if (UseDesignedFontFiles(folder)) return;
  FcConfig* system = FcInitLoadConfigAndFonts();
  if (system != nullptr) MakeCurrentIf(system, true);
}

}  // namespace look
