#pragma once
// `msgboxw`: the modal message window of a run. One centred message line
// above one button "ＯＫ" (kind 0) or the two buttons "はい" and "いいえ"
// (kind 4). The left button answers Yes, the right one No; there is no close
// box and no other way out (Escape does nothing, Enter presses the default
// left button).

#include <QDialog>

#include "core/model/services.h"

class QLabel;
class QPushButton;

namespace kanromo::desktop {

class msgboxw : public QDialog {
    Q_OBJECT
public:
    msgboxw(const QString& text, WindowKind kind, const QString& caption, QWidget* parent = nullptr);

    // Shows the window modally and returns the answer.
    Answer ask();

    QLabel* message_line() const { return message_line_; }
    QPushButton* left_button() const { return left_button_; }
    QPushButton* right_button() const { return right_button_; }

    // The window's layout units (twips: 1440 to the inch) in pixels.
    int units(int twips) const;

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
