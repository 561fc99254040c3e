// The colours the layout names by their Windows system colour names, taken
// from the Qt palette where it has a matching role.
#pragma once

#include <QColor>
#include <QPalette>

namespace look {

enum class SystemColour {
  kBtnFace,              // window and panel face
  kBtnHighlight,         // light edge of a raised bevel
  kBtnShadow,            // dark edge of a raised bevel
  kWindow,               // field background
  kWindowText,           // text
  kInfoText,             // tooltip text
  kInactiveCaptionText,  // Panel1's face
};

// `colour` as it looks under `palette`. clInactiveCaptionText has no palette
// role; it is the light grey of the classic Windows scheme (212, 208, 200),
// so the labels and fields on Panel1 stay readable under any Qt style.
QColor ColourOf(SystemColour colour, const QPalette& palette);

}  // namespace look
