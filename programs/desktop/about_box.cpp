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

const char* const frmAbout::kNoSystemInfo = "現時点ではｼｽﾃﾑ情報を使用できません";

namespace {

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(false);
    const QString title = QApplication::applicationName();
    setWindowTitle(title + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));

    auto* icon = label(this, "picIcon", QString());
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblTitle = label(this, "lblTitle", title);
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    // Version of the program: major.minor.revision.
    lblVersion = label(this, "lblVersion", QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QApplication::applicationVersion());
    lblDescription = label(this, "lblDescription",
                           QStringLiteral("新規計画設計から、人口の増減による流量及び管口径の変更まで"
                                          "一人で短時間に資料作成ができます。"));
    lblDescription->setWordWrap(true);
    lblDisclaimer = label(this, "lblDisclaimer", QStringLiteral("警告: ..."));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addWidget(lblDescription);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addLayout(buttons);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(rule(this));
    all->addWidget(rule(this));
    all->addLayout(bottom);
    all->setSizeConstraint(QLayout::SetFixedSize);
    lblDescription->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 32);
}

void frmAbout::cmdSysInfo_Click() {
    // The system-information tool is a feature of another platform; here
    // there is none to start.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromUtf8(kNoSystemInfo),
                    QMessageBox::Ok, this);
    box.exec();
}

}  // namespace kanromo::desktop
