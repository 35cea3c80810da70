#include "programs/desktop/prompt_placement.h"

#include <algorithm>

namespace kanromo::desktop {

namespace {

int clamp_into(int value, int low, int length, int window) {
    return std::max(low, std::min(value, low + length - window));
}

}  // namespace

QPoint prompt_position(const QRect& screen, const QRect& lines, const QSize& prompt) {
    int below = lines.bottom() + 1 + kPromptGap;
    if (below + prompt.height() <= screen.bottom() + 1) {
        int x = lines.left() + (lines.width() - prompt.width()) / 2;
        return {clamp_into(x, screen.left(), screen.width(), prompt.width()), below};
    }
    int beside = lines.right() + 1 + kPromptGap;
    if (beside + prompt.width() <= screen.right() + 1) {
        int y = lines.bottom() + 1 - prompt.height();
        return {beside, clamp_into(y, screen.top(), screen.height(), prompt.height())};
    }
    // No room beside them: over the oldest lines in view, at their right
    // end, where the lines are shortest; the newest stay in view.
    return {screen.right() + 1 - prompt.width(),
            clamp_into(lines.top(), screen.top(), screen.height(), prompt.height())};
}

}  // namespace kanromo::desktop
