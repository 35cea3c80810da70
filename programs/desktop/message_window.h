#pragma once
// The modal message window of a run. One centred message line above one
// button "ＯＫ" (WindowKind::Ok) or the two buttons "はい" and "いいえ"
// (WindowKind::YesNo). The left button answers Yes, the right one No; there is
// no close box and no other way out (Escape does nothing, Enter presses the
// default left button).

#include <QDialog>

#include "core/model/services.h"

class QLabel;
class QPushButton;

namespace kanromo::desktop {

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    MessageWindow(const QString& text, WindowKind kind, const QString& caption, QWidget* parent = nullptr);

    // Shows the window modally and returns the answer.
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

private:
    void lay_out(WindowKind kind);

    QLabel* message_line_;
    QPushButton* left_button_;
    QPushButton* right_button_;
    Answer answer_ = Answer::Yes;
};

// The message window as the run's prompter.
class WindowPrompter : public Prompter {
public:
    explicit WindowPrompter(QWidget* parent) : parent_(parent) {}
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;

private:
    QWidget* parent_;
};

}  // namespace kanromo::desktop
