#include "tests/programs/desktop/modal_answerer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "programs/desktop/message_window.h"

namespace kanromo::desktop::test {

namespace {

const char* const kAnswered = "answered_by_test";

// The message window of a run is not modal (the run log behind it stays
// scrollable); it is found among the visible windows.
QWidget* shown_message_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MessageWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

ModalAnswerer::ModalAnswerer() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start();
}

void ModalAnswerer::poll() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = shown_message_window();
    if (!window || !window->isVisible() || window->property(kAnswered).toBool()) return;
    auto* message = take_messages_ ? qobject_cast<MessageWindow*>(window) : nullptr;
    if (!message && steps_.empty()) return;
    window->setProperty(kAnswered, true);
    // A dialog that is shown again (the file dialog is kept) is a new window
    // to answer.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        connect(
            dialog, &QDialog::finished, dialog, [dialog] { dialog->setProperty(kAnswered, false); },
            Qt::SingleShotConnection);
    if (!message) {
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step(window);
        return;
    }
    if (look_) look_(window);
    bool yes_no = message->right_button()->isVisible();
    bool left = true;
    if (yes_no && !script_.isEmpty()) {
        left = script_.front() != QLatin1Char('n');
        script_.remove(0, 1);
    }
    prompts_.push_back({message->windowTitle(), message->message_line()->text(), message->left_button()->text(),
                        yes_no ? message->right_button()->text() : QString(), left ? Answer::Yes : Answer::No});
    (left ? message->left_button() : message->right_button())->click();
}

}  // namespace kanromo::desktop::test
