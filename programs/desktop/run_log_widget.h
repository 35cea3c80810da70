#pragma once
// The run log of the main window: the view of the RunLog. It shows the lines
// of the log (at most 80) in "ＭＳ 明朝" 14.25 pt, colour (224, 224, 192) on
// (68, 68, 68), and keeps line first_visible() at the top once more than 23
// lines are held, so that the newest 24 lines are in view.

#include <QListWidget>

#include "core/model/run_log.h"
#include "core/model/services.h"

namespace kanromo::desktop {

class RunLogWidget : public QListWidget, public RunLogView {
    Q_OBJECT
public:
    explicit RunLogWidget(QWidget* parent = nullptr);

    void line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) override;

    // Row of the first line in view.
    int top_row() const;

protected:
    void updateGeometries() override;

private:
    void keep_top_row();

    int wanted_top_row_ = 0;
};

}  // namespace kanromo::desktop
