#pragma once
// The program's icon: a small pipe network.

#include <QIcon>
#include <QPixmap>

namespace kanromo::desktop {

QIcon program_icon();

// The icon drawn at `size` by `size` pixels (also the installed icon files
// of the menu entry, in the icon theme's sizes).
QPixmap program_icon_pixmap(int size);

}  // namespace kanromo::desktop
