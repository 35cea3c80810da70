#pragma once
// The program's icon: a small pipe network.

#include <QIcon>

namespace kanromo::desktop {

QIcon program_icon();

}  // namespace kanromo::desktop
