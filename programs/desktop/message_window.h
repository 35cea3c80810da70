#pragma once
// The message window of a run. One centred message line above one button
// "ＯＫ" (WindowKind::Ok) or the two buttons "はい" and "いいえ"
// (WindowKind::YesNo). The left button answers Yes, the right one No (also the
// keys Y and N); there is no close box and no other way out (Escape does
// nothing, Enter presses the default left button). The run waits for the
// answer, while the run log stays readable and scrollable beside the window.

#include <QDialog>

#include "core/model/services.h"

class QLabel;
class QPushButton;

namespace kanromo::desktop {

class RunLogWidget;

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    MessageWindow(const QString& text, WindowKind kind, const QString& caption, QWidget* parent = nullptr);

    // Shows the window and returns the answer once a button is pressed.
    Answer ask();

    QLabel* message_line() const { return message_line_; }
    QPushButton* left_button() const { return left_button_; }
    QPushButton* right_button() const { return right_button_; }

    // A length of the layout below, in twips (1440 to the inch), in pixels.
    int to_pixels(int twips) const;

    // The layout in twips: the width of the window (a long message widens
    // it), and the width, top and left edges of the buttons.
    static constexpr int kWidth = 4335;
    static constexpr int kButtonWidth = 867;
    static constexpr int kButtonTop = 720;
    static constexpr int kLeftOfYesNo = 720;
    static constexpr int kRightOfYesNo = 2748;
    static constexpr int kLeftOfOk = 1560;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void lay_out(WindowKind kind);

    WindowKind kind_;
    QLabel* message_line_;
    QPushButton* left_button_;
    QPushButton* right_button_;
    Answer answer_ = Answer::Yes;
};

// The message window as the run's prompter. With a run log, the lines
// logged so far are shown first and the window stands beside the newest of
// them (prompt_placement.h). With `answer_yes` every window is shown and
// answered at once with its left button.
class WindowPrompter : public Prompter {
public:
    explicit WindowPrompter(QWidget* parent, RunLogWidget* log = nullptr, bool answer_yes = false)
        : parent_(parent), log_(log), answer_yes_(answer_yes) {}
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;

private:
    QWidget* parent_;
    RunLogWidget* log_;
    bool answer_yes_;
};

}  // namespace kanromo::desktop
