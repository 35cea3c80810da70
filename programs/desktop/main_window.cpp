/*
 * Builds the main window's widgets and menus and runs one calculation from its menu. The chosen
 * data file is kept in input_file_name_ and shown in the caption strip. start_calculation gathers
 * the run's services (run log, window prompter, clock, report destination watch, and the window
 * itself as event pump) into a RunContext, runs it, then ends the program with the outcome's exit
 * code. While running_ is set, the menu slots return at once and eventFilter blocks input to the
 * menu bar. Once ending_ is set, a new start is refused and closeEvent lets the window close.
 */
#include "programs/desktop/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <memory>

#include "core/model/run_context.h"
#include "programs/desktop/about_box.h"
#include "programs/desktop/data_file_dialog.h"
#include "programs/desktop/message_window.h"
#include "programs/desktop/report_destination_watch.h"
#include "programs/desktop/run_log_widget.h"
#include "programs/host/exit_code.h"
#include "programs/host/system_services.h"
#include "programs/printing/font_substitutes.h"

namespace kanromo::desktop {

namespace {

const QString kCaptionStrip = QStringLiteral("実行状況");
// The text before a chosen path in the caption strip: the spaces keep "実行状況" apart from the path
// that use_data_file appends.
const QString kCaptionStripBeforePath = QStringLiteral("実行状況        ");

// Items are appended, so the order of the calls below is the order in which they appear in each
// menu.
QAction* menu_item(QMenu* menu, const char* object_name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(object_name));
    return item;
}

}  // namespace

// The object names of the window, its widgets and its menus are the ones
// they have always had; the tests look them up by these names.
MainWindow::MainWindow(PrinterProvider* printers, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), printers_(printers) {
    setObjectName(QStringLiteral("mesoutfrm"));
    setWindowTitle(QStringLiteral("管路網水理計算プログラム"));

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    // With no margins or spacing, the strip, the run log and the status line sit flush against one
    // another.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    caption_strip_ = new QLabel(kCaptionStrip, body);
    caption_strip_->setObjectName(QStringLiteral("Label1"));
    caption_strip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    caption_strip_->setFont(printing::program_font(printing::kPGothicName, 11.25, true));
    caption_strip_->setMargin(2);
    run_log_ = new RunLogWidget(body);
    // During a run the log repaints through this window's process_events, which handles pending
    // events but not user input.
    run_log_->set_event_pump(this);
    status_line_ = new QLabel(body);
    status_line_->setObjectName(QStringLiteral("status_line"));
    status_line_->setFont(printing::program_font(printing::kPGothicName, 9));
    status_line_->setMargin(2);
    // The report destination can be selected with the mouse, for copying.
    status_line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(caption_strip_);
    // Stretch 1: the run log takes all the height that the strip and the status line leave free.
    column->addWidget(run_log_, 1);
    column->addWidget(status_line_);
    setCentralWidget(body);

    // Created once, with the window as its parent, and reused by each "ファイルを開く".
    data_file_dialog_ = new DataFileDialog(this);
    build_menus();
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menus() {
    // Captions, names and separators as the user knows them; separators are
    // kept where they stand, even at the top of a menu.
    file_menu_ = menuBar()->addMenu(QStringLiteral("ファイル"));
    file_menu_->setObjectName(QStringLiteral("fmenu"));
    file_menu_->setSeparatorsCollapsible(false);
    open_action_ = menu_item(file_menu_, "fmenu_open", QStringLiteral("ファイルを開く"));
    file_menu_->addSeparator();
    printer_setup_action_ = menu_item(file_menu_, "fmenu_prset", QStringLiteral("プリンタ設定"));
    printer_setup_action_->setEnabled(false);
    printer_setup_action_->setVisible(false);
    // Separators are not collapsible here, so this one is hidden along with the hidden printer
    // item; otherwise two separators would show back to back between "ファイルを開く" and "管路網終了".
    file_menu_->addSeparator()->setVisible(false);
    exit_action_ = menu_item(file_menu_, "fmenu_exit", QStringLiteral("管路網終了"));

    run_menu_ = menuBar()->addMenu(QStringLiteral("実行"));
    run_menu_->setObjectName(QStringLiteral("emenu"));
    run_menu_->setSeparatorsCollapsible(false);
    start_action_ = menu_item(run_menu_, "emenu_start", QStringLiteral("計算開始"));

    help_menu_ = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    help_menu_->setObjectName(QStringLiteral("hmenu"));
    help_menu_->setSeparatorsCollapsible(false);
    help_menu_->addSeparator();
    about_action_ = menu_item(help_menu_, "hmenu_ver", QStringLiteral("バージョン情報"));

    open_action_->setShortcut(QKeySequence::Open);
    start_action_->setShortcut(QKeySequence(Qt::Key_F5));

    connect(open_action_, &QAction::triggered, this, &MainWindow::choose_data_file);
    connect(exit_action_, &QAction::triggered, this, &MainWindow::exit_program);
    connect(start_action_, &QAction::triggered, this, &MainWindow::start_calculation);
    connect(about_action_, &QAction::triggered, this, &MainWindow::show_about_box);

    // While a run waits for an answer the windows take input again (the run
    // log scrolls); the menus do not.
    menuBar()->installEventFilter(this);
}

// Returning true swallows the event, so no menu opens from a click or a key during a run. Other
// event types, such as paints, go on to the base class, and once running_ is false every event
// passes.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (running_ && watched == menuBar()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
                return true;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::choose_data_file() {
    // Refused during a run: the run's message windows keep an event loop going.
    if (running_) return;
    QString path = data_file_dialog_->choose();
    if (path.isEmpty()) return;  // cancelled: the choice stays as it was
    use_data_file(path);
}

void MainWindow::use_data_file(const QString& path) {
    // As the platform's own open dialog does: the report file lands beside
    // the data file.
    QFileInfo chosen(path);
    // Both callers pass an absolute path (the dialog's selection, or main's absoluteFilePath), so
    // input_file_name_ stays valid after the working directory changes.
    QDir::setCurrent(chosen.absolutePath());
    input_file_name_ = path.toStdString();
    // Native separators are for display only; the stored path keeps Qt's forward slashes.
    caption_strip_->setText(kCaptionStripBeforePath + QDir::toNativeSeparators(path));
}

void MainWindow::exit_program() {
    if (running_) return;
    end_program(exit_code(RunOutcome::Finished));
}

void MainWindow::start_calculation() {
    // ending_ also covers a second F5, or the queued start from the command line, that arrives
    // after a run has ended but before the event loop quits.
    if (running_ || ending_) return;
    running_ = true;
    DiskFileSystem disk;
    ReportDestinationWatch destination(&disk, printers_, [this](const QString& where) {
        // repaint() paints at once: the calculation holds the thread, and only process_events lets
        // queued paints through.
        status_line_->setText(where);
        status_line_->repaint();
    });
    SystemClock clock;
    WindowPrompter prompter(this, run_log_, answer_yes_);
    Services services;
    services.log_view = run_log_;
    services.prompter = &prompter;
    services.clock = &clock;
    services.files = &destination;
    // The same watch serves files and printers, so whichever report channel opens, its destination
    // reaches the status line.
    services.printers = &destination;
    services.events = this;
    services.case_observer = case_observer_;
    // Every service is declared before ctx, so ctx is destroyed first and never outlives what it
    // points to.
    auto ctx = std::make_unique<RunContext>(services);
    // Without a chosen file this stays "KGA.DAT", resolved against the working directory.
    ctx->model.input_file_name = input_file_name_;
    RunOutcome outcome = run_calculation(*ctx);
    // Lines logged last are shown before the program ends.
    run_log_->show_pending_lines();
    running_ = false;
    // Every calculation ends the program, whatever its outcome; only the exit code differs.
    end_program(exit_code(outcome));
}

void MainWindow::show_about_box() {
    if (running_) return;
    // QPointer turns null if the box is destroyed, and a new one is made then; otherwise the open
    // box is reused.
    if (!about_box_) about_box_ = new AboutBox(this);
    about_box_->show();
    about_box_->raise();
    // raise and activateWindow bring a box that is already open to the front.
    about_box_->activateWindow();
}

void MainWindow::process_events() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void MainWindow::end_program(int code) {
    // Set before the signal, so from now on closeEvent accepts a close and start_calculation
    // refuses to run.
    ending_ = true;
    emit program_ended(code);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // No control box: the window closes with the program only.
    if (ending_) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace kanromo::desktop
