#pragma once
// The program's texts name the fonts "ＭＳ 明朝" (run log, printed reports)
// and "ＭＳ Ｐゴシック" (window captions). Here they are stood in for by the
// IPA fonts: IPAMincho is a dual-width mincho in which a full-width glyph is
// exactly two half-width ones, which keeps the report columns straight.

#include <QFont>

#include "programs/host/print_module_entry.h"

namespace kanromo::printing {

inline constexpr const char* kMinchoName = "ＭＳ 明朝";
inline constexpr const char* kPGothicName = "ＭＳ Ｐゴシック";

// Maps the two names to the IPA fonts; call once after the application
// object exists.
KANROMO_PRINT_MODULE_API void install_font_substitutions();

// The font of the given name and point size, as the program uses it:
// design metrics, no hinting and no kerning, so that advances stay exact.
KANROMO_PRINT_MODULE_API QFont program_font(const char* name, double point_size, bool bold = false);

}  // namespace kanromo::printing
