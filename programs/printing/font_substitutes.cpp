/*
 * Maps the program's two font names to the IPA families in Qt's substitution table, which
 * program_font then relies on.
 */
#include "programs/printing/font_substitutes.h"

namespace kanromo::printing {

void install_font_substitutions() {
    QFont::insertSubstitution(QString::fromUtf8(kMinchoName), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QString::fromUtf8(kPGothicName), QStringLiteral("IPAPGothic"));
}

QFont program_font(const char* name, double point_size, bool bold) {
    QFont font(QString::fromUtf8(name));
    font.setPointSizeF(point_size);
    font.setBold(bold);
    // With kerning and hinting off, a full-width glyph advances exactly two half-width cells.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace kanromo::printing
