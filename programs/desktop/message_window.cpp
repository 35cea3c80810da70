#include "programs/desktop/message_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "core/model/run_log.h"
#include "programs/desktop/prompt_placement.h"
#include "programs/desktop/run_log_widget.h"
#include "programs/printing/font_substitutes.h"

namespace kanromo::desktop {

namespace {

// More of the layout in twips: the top of the message line, its height, the
// height of a button and of the window.
constexpr int kMessageTop = 240;
constexpr int kLineHeight = 300;
constexpr int kButtonHeight = 375;
constexpr int kHeight = 1335;

}  // namespace

MessageWindow::MessageWindow(const QString& text, WindowKind kind, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), kind_(kind) {
    setObjectName(QStringLiteral("msgboxw"));  // the name it has always had
    // Not modal: the run log behind stays scrollable; the run waits in ask()
    // and the main window's menus ignore the user while it runs.
    setModal(false);
    setWindowTitle(caption);
    setFont(printing::program_font(printing::kPGothicName, 9));
    message_line_ = new QLabel(text, this);
    message_line_->setObjectName(QStringLiteral("message_line"));
    message_line_->setAlignment(Qt::AlignCenter);
    left_button_ = new QPushButton(this);
    left_button_->setObjectName(QStringLiteral("left_button"));
    right_button_ = new QPushButton(this);
    right_button_->setObjectName(QStringLiteral("right_button"));
    connect(left_button_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::Yes;
        accept();
    });
    connect(right_button_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::No;
        accept();
    });
    lay_out(kind);
}

int MessageWindow::to_pixels(int twips) const { return twips * logicalDpiX() / 1440; }

void MessageWindow::lay_out(WindowKind kind) {
    // A message longer than the window widens it; the layout widens with it.
    int width = std::max(to_pixels(kWidth), message_line_->sizeHint().width() + to_pixels(240));
    auto x = [&](int twips) { return twips * width / kWidth; };
    setFixedSize(width, to_pixels(kHeight));
    message_line_->setGeometry(0, to_pixels(kMessageTop), width, to_pixels(kLineHeight));
    int button_width = x(kButtonWidth);
    if (kind == WindowKind::YesNo) {
        left_button_->setGeometry(x(kLeftOfYesNo), to_pixels(kButtonTop), button_width, to_pixels(kButtonHeight));
        right_button_->setGeometry(x(kRightOfYesNo), to_pixels(kButtonTop), button_width, to_pixels(kButtonHeight));
        left_button_->setText(QStringLiteral("はい"));
        right_button_->setText(QStringLiteral("いいえ"));
        right_button_->show();
    } else {
        left_button_->setGeometry(x(kLeftOfOk), to_pixels(kButtonTop), button_width, to_pixels(kButtonHeight));
        left_button_->setText(QStringLiteral("ＯＫ"));
        right_button_->hide();
    }
    left_button_->setDefault(true);
    left_button_->setFocus();
}

Answer MessageWindow::ask() {
    QEventLoop answered;
    connect(this, &QDialog::finished, &answered, &QEventLoop::quit);
    show();
    activateWindow();
    answered.exec();
    return answer_;
}

void MessageWindow::keyPressEvent(QKeyEvent* event) {
    if (kind_ == WindowKind::YesNo && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Y) {
            left_button_->click();
            return;
        }
        if (event->key() == Qt::Key_N) {
            right_button_->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void MessageWindow::reject() {
    // No way out but the buttons.
}

void MessageWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close (Alt+F4) is no answer either.
    event->ignore();
}

Answer WindowPrompter::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    MessageWindow window(QString::fromStdString(text), kind, QString::fromStdString(caption), parent_);
    if (log_) {
        log_->show_pending_lines();
        QScreen* screen = log_->screen() ? log_->screen() : QGuiApplication::primaryScreen();
        if (screen && log_->isVisible())
            window.move(prompt_position(screen->availableGeometry(), log_->lines_in_view(), window.size()));
    }
    if (answer_yes_) QTimer::singleShot(0, window.left_button(), &QPushButton::click);
    return window.ask();
}

}  // namespace kanromo::desktop
