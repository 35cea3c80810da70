#include "programs/desktop/run_log_widget.h"

#include <QScrollBar>

#include "programs/printing/font_substitutes.h"

namespace kanromo::desktop {

RunLogWidget::RunLogWidget(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("linelst"));  // the name the tests look up
    setFont(printing::program_font(printing::kMinchoName, 14.25));
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, QColor(68, 68, 68));
        colours.setColor(group, QPalette::Text, QColor(224, 224, 192));
    }
    setPalette(colours);
    setAutoFillBackground(true);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus);
}

void RunLogWidget::line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) {
    if (dropped_oldest && count() > 0) delete takeItem(0);
    addItem(QString::fromStdString(text));
    wanted_top_row_ = log.first_visible();
    // The scroll range follows the new row only after the next layout; lay
    // out now so that the log is in place even before the window repaints.
    doItemsLayout();
    keep_top_row();
}

int RunLogWidget::top_row() const { return verticalScrollBar()->value(); }

void RunLogWidget::updateGeometries() {
    QListWidget::updateGeometries();
    keep_top_row();
}

void RunLogWidget::keep_top_row() {
    // When more than 24 rows fit the window the list cannot scroll that far;
    // the scroll bar keeps it at the end, as a list box does.
    verticalScrollBar()->setValue(wanted_top_row_);
}

}  // namespace kanromo::desktop
