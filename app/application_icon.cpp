#include "app/application_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/icons/power-angle-32.xpm"

namespace app {

QIcon ApplicationIcon() { return QIcon(QPixmap::fromImage(QImage(kPowerAngleIcon32))); }

}  // namespace app
