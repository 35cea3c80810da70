#include "programs/desktop/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace kanromo::desktop {

// Drawn on a 32 by 32 grid: a source at the top left feeding a loop of
// pipes and a branch, nodes as dots.
QPixmap program_icon_pixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QPointF nodes[] = {{5, 5}, {16, 9}, {27, 6}, {24, 20}, {12, 22}, {6, 28}, {28, 28}};
    const int pipes[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {4, 5}, {3, 6}};
    p.setPen(QPen(QColor(30, 90, 170), 2.6, Qt::SolidLine, Qt::RoundCap));
    for (const auto& pipe : pipes) p.drawLine(nodes[pipe[0]], nodes[pipe[1]]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 120));
    for (const QPointF& node : nodes) p.drawEllipse(node, 2.6, 2.6);
    p.setBrush(QColor(40, 150, 220));
    p.drawEllipse(nodes[0], 4.2, 4.2);
    return pixmap;
}

QIcon program_icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addPixmap(program_icon_pixmap(size));
    return icon;
}

}  // namespace kanromo::desktop
