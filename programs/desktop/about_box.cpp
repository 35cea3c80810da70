/*
 * Builds the program's non-modal About box from the application's name, version and window icon.
 * The layout has a fixed size: icon and text on top, two horizontal rules, then the disclaimer
 * beside a column of the OK and system-information buttons. OK accepts the dialog; the other
 * button only shows a message box with kNoSystemInformation.
 */
#include "programs/desktop/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kanromo::desktop {

const char* const AboutBox::kNoSystemInformation = "現時点ではｼｽﾃﾑ情報を使用できません";

namespace {

// A sunken horizontal line; the box stacks two of them between its top and bottom halves.
QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The label is owned by parent through Qt's parent-child tree, so it is deleted with the box.
QLabel* label(QWidget* parent, const char* object_name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(object_name));
    return l;
}

}  // namespace

// The object names of the box and its widgets are the ones they have always
// had; the tests look them up by these names.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    // Non-modal, so the main window stays usable while the box is open.
    setModal(false);
    const QString title = QApplication::applicationName();
    setWindowTitle(title + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));

    auto* icon = label(this, "picIcon", QString());
    // The icon is whatever window icon the application has set. With none set, the pixmap is null
    // and the label shows nothing.
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    title_label_ = label(this, "lblTitle", title);
    QFont big = title_label_->font();
    // Scaled from the label's own font; for example, 9 pt becomes 13.5 pt.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title_label_->setFont(big);
    // Version of the program: major.minor.revision.
    version_label_ = label(this, "lblVersion", QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QApplication::applicationVersion());
    description_label_ = label(this, "lblDescription",
                               QStringLiteral("新規計画設計から、人口の増減による流量及び管口径の変更まで"
                                              "一人で短時間に資料作成ができます。"));
    description_label_->setWordWrap(true);
    disclaimer_label_ = label(this, "lblDisclaimer", QStringLiteral("警告: ..."));
    disclaimer_label_->setWordWrap(true);

    ok_button_ = new QPushButton(QStringLiteral("OK"), this);
    ok_button_->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter.
    ok_button_->setDefault(true);
    system_information_button_ = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    system_information_button_->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(system_information_button_, &QPushButton::clicked, this, &AboutBox::show_system_information);

    auto* text = new QVBoxLayout;
    text->addWidget(title_label_);
    text->addWidget(version_label_);
    text->addWidget(description_label_);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_button_);
    buttons->addWidget(system_information_button_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer_label_, 1);
    bottom->addLayout(buttons);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(rule(this));
    all->addWidget(rule(this));
    all->addLayout(bottom);
    // SetFixedSize makes the box take its layout's size hint and keeps the user from resizing it.
    all->setSizeConstraint(QLayout::SetFixedSize);
    // The description wraps, so without a minimum width it could shrink to a narrow column.
    // Thirty-two widths of 'M' in the box's font set its smallest width.
    description_label_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 32);
}

void AboutBox::show_system_information() {
    // The system-information tool is a feature of another platform; here
    // there is none to start.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromUtf8(kNoSystemInformation),
                    QMessageBox::Ok, this);
    // exec blocks until the message is dismissed. The About box stays its parent, so the message
    // belongs to it.
    box.exec();
}

}  // namespace kanromo::desktop
