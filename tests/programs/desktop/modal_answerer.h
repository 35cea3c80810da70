#pragma once
// Answers the windows that wait for the user while a test drives the
// program, as a user would: the message windows of a run by a script of
// answers, other modal windows (file dialog, message boxes) by steps the test
// queues.

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

#include "core/model/services.h"

class QWidget;

namespace kanromo::desktop::test {

// A message window as the user saw it.
struct SeenPrompt {
    QString caption;
    QString text;
    QString left;   // caption of the left button
    QString right;  // caption of the right button, empty when hidden
    Answer answer;  // Yes: the left button, No: the right one
};

class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    ModalAnswerer();

    // Answers for the Yes/No message windows in order: 'y' the left button,
    // 'n' the right one. When the script is used up, the left button.
    void answer_prompts(const QString& script) { script_ = script; }

    // The next modal window that is not a message window goes to `step`
    // (which must close it).
    void then(std::function<void(QWidget*)> step) { steps_.push_back(std::move(step)); }

    // With false, message windows go to the queued steps like any other.
    void take_message_windows(bool take) { take_messages_ = take; }

    // Called with every message window before it is answered.
    void on_prompt(std::function<void(QWidget*)> look) { look_ = std::move(look); }

    const std::vector<SeenPrompt>& prompts() const { return prompts_; }
    int pending_steps() const { return static_cast<int>(steps_.size()); }

private:
    void poll();

    QTimer timer_;
    QString script_;
    bool take_messages_ = true;
    std::deque<std::function<void(QWidget*)>> steps_;
    std::function<void(QWidget*)> look_;
    std::vector<SeenPrompt> prompts_;
};

}  // namespace kanromo::desktop::test
