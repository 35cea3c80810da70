#pragma once
// Paints the primitives of a drawn page with a QPainter whose device has
// `units_per_mm` device units to the millimetre; texts are set in the given
// font family (the report font), sized by their em height.

#include <QPainter>
#include <QString>

#include "core/profile/drawing.h"

namespace kanromo::printing {

void paint_page(QPainter& painter, const profile::Page& page, const QString& font_family, double units_per_mm);

}  // namespace kanromo::printing
