#pragma once
// A drawn page as an SVG document, sized in millimetres with one user unit
// to the millimetre, for a browser to show and print.

#include <string>

#include "core/profile/drawing.h"

namespace kanromo::profile {

// `font`: the family of every text (the report font), with the stand-ins
// a browser may have after it.
std::string svg_page(const Page& page, const std::string& font);

}  // namespace kanromo::profile
