#include "programs/desktop/run_log_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "programs/desktop/run_log_store.h"
#include "programs/printing/font_substitutes.h"

namespace kanromo::desktop {

namespace {

// A batch is shown when this much time has passed since the last one, which
// leaves room for the repaint itself within kRepaintMs. Each repaint of the
// whole list costs a few hundredths of a second on a plain X server: more
// often would slow the run down.
constexpr int kBatchMs = RunLogWidget::kRepaintMs * 3 / 4;

}  // namespace

RunLogWidget::RunLogWidget(QWidget* parent) : QListView(parent), store_(new RunLogStore(RunLog::kCapacity, this)) {
    setObjectName(QStringLiteral("linelst"));  // the name the tests look up
    setModel(store_);
    setFont(printing::program_font(printing::kMinchoName, 14.25));
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, QColor(68, 68, 68));
        colours.setColor(group, QPalette::Text, QColor(224, 224, 192));
    }
    setPalette(colours);
    setAutoFillBackground(true);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Focus by a click only: the keyboard stays with the menus and prompts
    // until the user picks lines to copy.
    setFocusPolicy(Qt::ClickFocus);
    // Scrolling by the user holds until the next lines come.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { follow_log_ = false; });
    since_batch_.start();
}

void RunLogWidget::line_logged(const RunLog& log, const std::string& text, bool) {
    pending_.push_back(text);
    if (pending_.size() > RunLog::kCapacity) pending_.pop_front();
    wanted_top_row_ = log.first_visible();
    if (since_batch_.elapsed() < kBatchMs) return;
    show_pending_lines();
    if (pump_) pump_->process_events();
}

void RunLogWidget::show_pending_lines() {
    since_batch_.restart();
    if (pending_.empty()) return;
    QStringList batch;
    batch.reserve(static_cast<qsizetype>(pending_.size()));
    for (const std::string& line : pending_) batch.append(QString::fromStdString(line));
    pending_.clear();
    store_->append_batch(batch);
    follow_log_ = true;
    // The scroll range follows the new rows only after the next layout; lay
    // out now so that the log is in place even before the window repaints.
    doItemsLayout();
    keep_top_row();
}

int RunLogWidget::count() const { return store_->rowCount(); }

QString RunLogWidget::line(int row) const { return store_->lines().value(row); }

int RunLogWidget::top_row() const { return verticalScrollBar()->value(); }

QRect RunLogWidget::lines_in_view() const {
    QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
    if (count() == 0) return {origin, QSize(viewport()->width(), 0)};
    QRect first = visualRect(store_->index(std::min(top_row(), count() - 1)));
    QRect newest = visualRect(store_->index(count() - 1));
    int widest = 0;
    QFontMetrics metrics(font());
    for (int row = std::min(top_row(), count() - 1); row < count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(line(row)));
    int width = std::min(viewport()->width(), first.left() + widest + metrics.averageCharWidth());
    int bottom = std::min(newest.bottom(), viewport()->height() - 1);
    return {origin + QPoint(0, std::max(0, first.top())), QSize(width, bottom - std::max(0, first.top()) + 1)};
}

QString RunLogWidget::selected_text() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    for (const QModelIndex& row : rows) lines.append(line(row.row()));
    return lines.join(QLatin1Char('\n'));
}

void RunLogWidget::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selected_text());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void RunLogWidget::updateGeometries() {
    QListView::updateGeometries();
    if (follow_log_) keep_top_row();
}

void RunLogWidget::keep_top_row() {
    // When more than 24 rows fit the window the list cannot scroll that far;
    // the scroll bar keeps it at the end, as a list box does.
    verticalScrollBar()->setValue(wanted_top_row_);
}

}  // namespace kanromo::desktop
