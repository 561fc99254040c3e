// The exact font files behind the designed families. Two Debian packages
// install fonts named "Liberation Sans" and "Liberation Serif": the older
// fonts-liberation (version 1) and fonts-liberation2, and their glyphs
// differ. Left to fontconfig, Qt may take either, so the window, the chart
// and "1.bmp" would depend on what else a machine holds. The program draws
// with the files of fonts-liberation2 alone (designed_fonts.h names the
// families).
#pragma once

#include <QString>
#include <QStringList>

namespace look {

// The folder of the fonts-liberation2 files on Debian.
inline constexpr char kLiberation2Folder[] = "/usr/share/fonts/truetype/liberation2";

// The files the designed fonts are drawn from, relative to the folder: each
// face of Liberation Sans and Liberation Serif the window and the chart use.
QStringList DesignedFontFiles();

// Makes fontconfig, and so Qt, see only the files in `folder` under the
// names "Liberation Sans" and "Liberation Serif": every other font of those
// names (a user's copy, fonts-liberation) is left out, while every other
// font stays as the system's configuration has it. Must be called before
// the application object exists, since Qt reads the fonts once.
// Returns false and changes nothing when one of DesignedFontFiles() is
// missing from `folder` or fontconfig cannot be set up; fontconfig's own
// choice then stands.
bool UseDesignedFontFiles(const QString& folder = QString::fromLatin1(kLiberation2Folder));

}  // namespace look
