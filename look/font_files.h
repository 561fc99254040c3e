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
#include <string_view>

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

// For a picture that shows nothing but `characters` in the designed fonts:
// makes fontconfig, and so Qt, see DesignedFontFiles() in `folder` and no
// other font at all, drawn as Debian's configuration draws them
// (antialiased, slight hinting, the default LCD filter), whatever the
// machine's or the user's configuration says. Must be called before the
// application object exists.
// Returns false and changes nothing when a file is missing from `folder`,
// when one of them lacks one of `characters` (a fallback font would draw
// it: UseDesignedFontFiles is the way then), or when fontconfig cannot be
// set up.
//
// Reading no configuration and listing eight fonts instead of all of the
// system's is what this is for: a process that draws one picture starts
// much cheaper. Measured with hyperfine (40 runs, the builds side by side
// in one run, two runs), `power-angle --plot out.png` takes 12.4-13.3 ms
// with it and 15.3-18.9 ms with UseDesignedFontFiles instead; for the
// window's first frame see app/startup.h.
bool UseDesignedFontFilesAlone(std::u32string_view characters,
                               const QString& folder = QString::fromLatin1(kLiberation2Folder));

// After UseDesignedFontFilesAlone: makes the system's configuration current
// with the designed files pinned (UseDesignedFontFiles), or without them
// when that fails, so that every font is there again. Qt must be told that
// the fonts changed, and a user's own rendering settings may now draw the
// designed faces otherwise.
void LeaveDesignedFontFilesAlone(const QString& folder = QString::fromLatin1(kLiberation2Folder));

}  // namespace look
