#pragma once
// The run log of the main window: the view of the RunLog. It shows the lines
// of the log (at most 80) in "ＭＳ 明朝" 14.25 pt, colour (224, 224, 192) on
// (68, 68, 68), and keeps line first_visible() at the top once more than 23
// lines are held, so that the newest 24 lines are in view.
//
// A run logs lines far faster than a window can show them: the view collects
// them and shows them in batches, at least every kRepaintMs while lines come,
// letting the window repaint each time (user input waits). Lines can be
// selected and copied (Ctrl+C); scrolling by the user holds until the next
// batch.

#include <QElapsedTimer>
#include <QListView>
#include <deque>
#include <string>

#include "core/model/run_log.h"
#include "core/model/services.h"

namespace kanromo::desktop {

class RunLogStore;

class RunLogWidget : public QListView, public RunLogView {
    Q_OBJECT
public:
    // The longest time between two batches while lines come.
    static constexpr int kRepaintMs = 100;

    explicit RunLogWidget(QWidget* parent = nullptr);

    void line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) override;

    // The window's repaint during a run; none by default (the lines are
    // still shown in batches).
    void set_event_pump(EventPump* pump) { pump_ = pump; }

    // Shows the lines logged since the last batch now (before a prompt and
    // at the end of a run).
    void show_pending_lines();

    // The lines shown, and one of them.
    int count() const;
    QString line(int row) const;

    // Row of the first line in view.
    int top_row() const;

    // The lines in view, from the first to the newest and as wide as the
    // widest of them, in screen coordinates.
    QRect lines_in_view() const;

    // The selected lines, one a line, as Ctrl+C copies them.
    QString selected_text() const;

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void keep_top_row();

    RunLogStore* store_;
    EventPump* pump_ = nullptr;
    std::deque<std::string> pending_;
    QElapsedTimer since_batch_;
    int wanted_top_row_ = 0;
    bool follow_log_ = true;
};

}  // namespace kanromo::desktop
