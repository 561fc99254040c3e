#include "look/system_colours.h"

namespace look {

QColor ColourOf(SystemColour colour, const QPalette& palette) {
  switch (colour) {
    case SystemColour::kBtnFace:
      return palette.color(QPalette::Active, QPalette::Button);
    case SystemColour::kBtnHighlight:
      return palette.color(QPalette::Active, QPalette::Light);
    case SystemColour::kBtnShadow:
      return palette.color(QPalette::Active, QPalette::Dark);
    case SystemColour::kWindow:
      return palette.color(QPalette::Active, QPalette::Base);
    case SystemColour::kWindowText:
      return palette.color(QPalette::Active, QPalette::WindowText);
    case SystemColour::kInfoText:
      return palette.color(QPalette::Active, QPalette::ToolTipText);
    case SystemColour::kInactiveCaptionText:
      return QColor(212, 208, 200);
  }
  return {};
}

}  // namespace look
