#include "programs/desktop/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <memory>

#include "programs/desktop/data_file_dialog.h"
#include "programs/desktop/about_box.h"
#include "programs/desktop/message_window.h"
#include "programs/printing/font_substitutes.h"
#include "programs/desktop/run_log_view.h"
#include "programs/host/exit_code.h"
#include "programs/host/system_services.h"
#include "core/model/run_context.h"

namespace kanromo::desktop {

namespace {

const QString kCaptionStrip = QStringLiteral("実行状況");
const QString kCaptionStripBeforePath = QStringLiteral("実行状況        ");

QAction* menu_item(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}  // namespace

mesoutfrm::mesoutfrm(PrinterProvider* printers, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), printers_(printers) {
    setObjectName(QStringLiteral("mesoutfrm"));
    setWindowTitle(QStringLiteral("管路網水理計算プログラム"));

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Label1 = new QLabel(kCaptionStrip, body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setFont(printing::program_font(printing::kPGothicName, 11.25, true));
    Label1->setMargin(2);
    linelst = new RunLogList(body);
    column->addWidget(Label1);
    column->addWidget(linelst, 1);
    setCentralWidget(body);

    CommonDialog1 = new DataFileDialog(this);
    build_menus();
}

mesoutfrm::~mesoutfrm() = default;

void mesoutfrm::build_menus() {
    // Captions, names and separators as the user knows them; separators are
    // kept where they stand, even at the top of a menu.
    fmenu = menuBar()->addMenu(QStringLiteral("ファイル"));
    fmenu->setObjectName(QStringLiteral("fmenu"));
    fmenu->setSeparatorsCollapsible(false);
    fmenu_open = menu_item(fmenu, "fmenu_open", QStringLiteral("ファイルを開く"));
    fmenu->addSeparator();
    fmenu_prset = menu_item(fmenu, "fmenu_prset", QStringLiteral("プリンタ設定"));
    fmenu_prset->setEnabled(false);
    fmenu_prset->setVisible(false);
    fmenu->addSeparator()->setVisible(false);
    fmenu_exit = menu_item(fmenu, "fmenu_exit", QStringLiteral("管路網終了"));

    emenu = menuBar()->addMenu(QStringLiteral("実行"));
    emenu->setObjectName(QStringLiteral("emenu"));
    emenu->setSeparatorsCollapsible(false);
    emenu_start = menu_item(emenu, "emenu_start", QStringLiteral("計算開始"));

    hmenu = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    hmenu->setObjectName(QStringLiteral("hmenu"));
    hmenu->setSeparatorsCollapsible(false);
    hmenu->addSeparator();
    hmenu_ver = menu_item(hmenu, "hmenu_ver", QStringLiteral("バージョン情報"));

    connect(fmenu_open, &QAction::triggered, this, &mesoutfrm::fmenu_open_Click);
    connect(fmenu_exit, &QAction::triggered, this, &mesoutfrm::fmenu_exit_Click);
    connect(emenu_start, &QAction::triggered, this, &mesoutfrm::emenu_start_Click);
    connect(hmenu_ver, &QAction::triggered, this, &mesoutfrm::hmenu_ver_Click);
}

void mesoutfrm::fmenu_open_Click() {
    if (running_) return;
    QString path = CommonDialog1->choose();
    if (path.isEmpty()) return;  // cancelled: the choice stays as it was
    input_file_name_ = path.toStdString();
    Label1->setText(kCaptionStripBeforePath + QDir::toNativeSeparators(path));
}

void mesoutfrm::fmenu_exit_Click() {
    if (running_) return;
    end_program(0);
}

void mesoutfrm::emenu_start_Click() {
    if (running_ || ending_) return;
    running_ = true;
    DiskFileSystem files;
    SystemClock clock;
    WindowPrompter prompter(this);
    Services services;
    services.log_view = linelst;
    services.prompter = &prompter;
    services.clock = &clock;
    services.files = &files;
    services.printers = printers_;
    services.events = this;
    auto ctx = std::make_unique<RunContext>(services);
    ctx->model.input_file_name = input_file_name_;
    RunOutcome outcome = run_calculation(*ctx);
    running_ = false;
    end_program(exit_code(outcome));
}

void mesoutfrm::hmenu_ver_Click() {
    if (running_) return;
    if (!about_) about_ = new frmAbout(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void mesoutfrm::process_events() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void mesoutfrm::end_program(int code) {
    ending_ = true;
    emit program_ended(code);
}

void mesoutfrm::closeEvent(QCloseEvent* event) {
    // No control box: the window closes with the program only.
    if (ending_) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace kanromo::desktop
