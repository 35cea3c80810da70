#pragma once
// Where a message window of a run stands: beside the run log lines it asks
// about, never over them. The lines in view are the rectangle `lines` (from
// the first line in view to the end of the newest one, as wide as the widest
// of them), all in screen coordinates.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kanromo::desktop {

// Gap between the lines and the window.
inline constexpr int kPromptGap = 12;

// Below the newest line when the window fits there, else to the right of the
// lines level with the newest one, else at the right edge of the screen over
// the oldest lines in view; always inside `screen`.
QPoint prompt_position(const QRect& screen, const QRect& lines, const QSize& prompt);

}  // namespace kanromo::desktop
