#include "programs/desktop/message_window.h"

#include <QCloseEvent>
#include <algorithm>
#include <QLabel>
#include <QPushButton>

#include "programs/printing/font_substitutes.h"
#include "core/model/run_log.h"

namespace kanromo::desktop {

namespace {

constexpr int kMessageTop = 240;
constexpr int kLineHeight = 300;
constexpr int kButtonHeight = 375;
constexpr int kHeight = 1335;

}  // namespace

msgboxw::msgboxw(const QString& text, WindowKind kind, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("msgboxw"));
    setModal(true);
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

int msgboxw::units(int twips) const { return twips * logicalDpiX() / 1440; }

void msgboxw::lay_out(WindowKind kind) {
    // A message longer than the window widens it; the layout widens with it.
    int width = std::max(units(kWidth), message_line_->sizeHint().width() + units(240));
    auto x = [&](int twips) { return twips * width / kWidth; };
    setFixedSize(width, units(kHeight));
    message_line_->setGeometry(0, units(kMessageTop), width, units(kLineHeight));
    int button_width = x(kButtonWidth);
    if (kind == WindowKind::YesNo) {
        left_button_->setGeometry(x(kLeftOfYesNo), units(kButtonTop), button_width, units(kButtonHeight));
        right_button_->setGeometry(x(kRightOfYesNo), units(kButtonTop), button_width, units(kButtonHeight));
        left_button_->setText(QStringLiteral("はい"));
        right_button_->setText(QStringLiteral("いいえ"));
        right_button_->show();
    } else {
        left_button_->setGeometry(x(kLeftOfOk), units(kButtonTop), button_width, units(kButtonHeight));
        left_button_->setText(QStringLiteral("ＯＫ"));
        right_button_->hide();
    }
    left_button_->setDefault(true);
    left_button_->setFocus();
}

Answer msgboxw::ask() {
    exec();
    return answer_;
}

void msgboxw::reject() {
    // No way out but the buttons.
}

void msgboxw::closeEvent(QCloseEvent* event) {
    // The window manager's close (Alt+F4) is no answer either.
    event->ignore();
}

Answer WindowPrompter::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    msgboxw window(QString::fromStdString(text), kind, QString::fromStdString(caption), parent_);
    return window.ask();
}

}  // namespace kanromo::desktop
