// Whole calculations started from the menu of the main window, answered
// through the message windows: the run log, the prompts, the report and the
// end of the program. Pictures of the window and of the end message are
// kept in the test's folder.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/main_window.h"
#include "programs/desktop/message_window.h"
#include "programs/desktop/run_log_widget.h"
#include "programs/printing/qt_printer_provider.h"
#include "tests/programs/desktop/example_copy.h"
#include "tests/programs/desktop/modal_answerer.h"

using kanromo::desktop::MainWindow;
using kanromo::desktop::MessageWindow;
using kanromo::desktop::RunLogWidget;
using kanromo::desktop::test::copy_example;
using kanromo::desktop::test::ModalAnswerer;
using kanromo::printing::QtPrinterProvider;

namespace {

QStringList run_log_lines(const MainWindow& window) {
    QStringList lines;
    for (int i = 0; i < window.run_log()->count(); ++i) lines << window.run_log()->line(i);
    return lines;
}

QString without_times(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
}

// The output of the command-line program for the same data file and
// answers (none: はい to all): the run log with a ">>> " line for each
// message window.
QStringList cli_output(const QString& dir, const QString& answers) {
    QProcess cli;
    cli.setWorkingDirectory(dir);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(KANROMO_CLI_PATH), answers.isEmpty() ? QStringList{QStringLiteral("--yes")}
                                                                  : QStringList{QStringLiteral("--answers"), answers});
    if (!cli.waitForFinished(120000)) return {};
    QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QString rect_text(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

bool is_prompt_line(const QString& line) { return line.startsWith(QLatin1String(">>> ")); }

// The run log of the command-line program: its lines without the
// message-window lines.
QStringList cli_log(const QString& dir, const QString& answers) {
    QStringList log;
    for (const QString& line : cli_output(dir, answers))
        if (!is_prompt_line(line)) log << line;
    return log;
}

// For each message window of the command-line run, the run log line logged
// last before it.
QStringList last_lines_before_prompts(const QStringList& output) {
    QStringList last;
    QString previous;
    for (const QString& line : output) {
        if (is_prompt_line(line)) {
            last << previous;
        } else {
            previous = line;
        }
    }
    return last;
}

bool is_blank(const QImage& image) {
    QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return false;
    return true;
}

}  // namespace

class GuiRunTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString previous_dir_;

    // Starts the calculation from the menu; returns the exit code the
    // program ends with, or -1 when it does not end.
    static int start(MainWindow& window) {
        QSignalSpy ended(&window, &MainWindow::program_ended);
        window.start_action()->trigger();
        return ended.count() == 1 ? ended.first().first().toInt() : -1;
    }

private slots:
    void initTestCase() {
        kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir_.isValid());
        previous_dir_ = QDir::currentPath();
    }
    void init() {
        QDir work(dir_.path());
        work.removeRecursively();
        QVERIFY(QDir().mkpath(dir_.path()));
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(previous_dir_); }

    void the_example_runs_from_the_menu_to_the_end() {
        QVERIFY(copy_example(QStringLiteral("KGA.DAT")));
        QtPrinterProvider printers;
        MainWindow window(&printers);
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalAnswerer answerer;
        QImage at_end, end_message;
        answerer.on_prompt([&](QWidget* w) {
            auto* m = qobject_cast<MessageWindow*>(w);
            if (m->message_line()->text() != QStringLiteral("水理計算を終了します。")) return;
            at_end = window.grab().toImage();
            end_message = m->grab().toImage();
        });
        QCOMPARE(start(window), 0);

        // Prompts: the first continue prompt, ..., the end message.
        const auto& prompts = answerer.prompts();
        QVERIFY(prompts.size() >= 2);
        QCOMPARE(prompts.front().caption, QStringLiteral("水理計算"));
        QCOMPARE(prompts.front().text, QStringLiteral("処理を続行しますか。"));
        QCOMPARE(prompts.front().left, QStringLiteral("はい"));
        QCOMPARE(prompts.front().right, QStringLiteral("いいえ"));
        QCOMPARE(prompts.back().text, QStringLiteral("水理計算を終了します。"));
        QCOMPARE(prompts.back().left, QStringLiteral("ＯＫ"));
        QCOMPARE(prompts.back().right, QString());

        // The list holds the last 80 lines of the run: the same lines the
        // command-line program logs, ending with the time lines and sixteen
        // empty lines; the newest 24 are in view.
        QStringList shown = run_log_lines(window);
        QCOMPARE(shown.size(), 80);
        QStringList expected = cli_log(dir_.path(), QString(int(prompts.size()), QLatin1Char('y')));
        QVERIFY(expected.size() >= 80);
        QCOMPARE(without_times(shown.join('\n')), without_times(expected.mid(expected.size() - 80).join('\n')));
        QVERIFY(shown[80 - 19].startsWith(QStringLiteral("         計算開始時間   =  ")));
        QVERIFY(shown[80 - 17].startsWith(QStringLiteral("         計算終了時間   =  ")));
        for (int i = 80 - 16; i < 80; ++i) QVERIFY(shown[i].isEmpty());
        QCOMPARE(window.run_log()->top_row(), std::min(56, window.run_log()->verticalScrollBar()->maximum()));
        QVERIFY(QFile::exists(QStringLiteral("出力結果.txt")));

        QVERIFY(!at_end.isNull() && !is_blank(at_end));
        QVERIFY(!end_message.isNull() && !is_blank(end_message));
        at_end.save(QStringLiteral(KANROMO_TEST_OUTPUT "/run_window.png"));
        end_message.save(QStringLiteral(KANROMO_TEST_OUTPUT "/end_message.png"));
    }

    void while_a_prompt_waits_the_log_can_be_read_and_the_menus_ignore_the_user() {
        QVERIFY(copy_example(QStringLiteral("KGA.DAT")));
        MainWindow window(nullptr);
        // A window with room below it on the screen, as a maximised one has
        // below its 24 lines on a common screen.
        QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() * 3 / 5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList last_before = last_lines_before_prompts(cli_output(dir_.path(), QString()));
        QVERIFY(!last_before.isEmpty());
        ModalAnswerer answerer;
        bool looked = false;
        qsizetype prompt = 0;
        answerer.on_prompt([&](QWidget* w) {
            RunLogWidget* log = window.run_log();
            // Every prompt: the lines logged so far are shown, and the
            // prompt hides none of those in view.
            QCOMPARE(without_times(log->line(log->count() - 1)), without_times(last_before.value(prompt++)));
            QVERIFY2(!w->frameGeometry().intersects(log->lines_in_view()),
                     qPrintable(QStringLiteral("prompt %1 over the lines %2")
                                    .arg(rect_text(w->frameGeometry()), rect_text(log->lines_in_view()))));
            if (log->count() < 80 || looked) return;
            looked = true;
            // Scrolled back while the prompt waits.
            int top = log->top_row();
            QVERIFY(top > 0);
            log->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
            QVERIFY(log->top_row() < top);
            // Two lines selected and copied.
            log->selectionModel()->select(QItemSelection(log->model()->index(2, 0), log->model()->index(3, 0)),
                                          QItemSelectionModel::ClearAndSelect);
            QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), log->line(2) + QLatin1Char('\n') + log->line(3));
            // A click on the menu bar opens no menu, F5 starts nothing.
            QMenuBar* bar = window.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.file_menu()->menuAction()).center());
            QVERIFY(!window.file_menu()->isVisible());
        });
        QCOMPARE(start(window), 0);
        QVERIFY(looked);
        QCOMPARE(prompt, last_before.size());
        // Below the log, not in it: where the report went.
        QCOMPARE(window.status_line()->text(),
                 QStringLiteral("結果の出力先: ") +
                     QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("出力結果.txt"))));
        QVERIFY(!run_log_lines(window).join('\n').contains(QStringLiteral("結果の出力先")));
    }

    void given_a_data_file_and_yes_the_program_runs_it_at_once() {
        // The data file in a folder of its own, the program started
        // elsewhere: the report lands beside the data file.
        QVERIFY(QDir().mkpath(QStringLiteral("data")));
        QVERIFY(copy_example(QStringLiteral("data/東原.dat")));
        QProcess gui;
        gui.setStandardInputFile(QProcess::nullDevice());
        gui.start(QStringLiteral(KANROMO_GUI_PATH), {QStringLiteral("--yes"), QStringLiteral("data/東原.dat")});
        QVERIFY(gui.waitForFinished(120000));
        QCOMPARE(gui.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gui.exitCode(), 0);
        QVERIFY(QFile::exists(QStringLiteral("data/出力結果.txt")));
        QVERIFY(!QFile::exists(QStringLiteral("出力結果.txt")));
        // Wrong usage.
        QProcess wrong;
        wrong.start(QStringLiteral(KANROMO_GUI_PATH), {QStringLiteral("--no-such-option")});
        QVERIFY(wrong.waitForFinished(30000));
        QCOMPARE(wrong.exitCode(), 3);
    }

    void the_chosen_data_file_is_the_one_run() {
        QVERIFY(QDir().mkpath(QStringLiteral("data")));
        QVERIFY(copy_example(QStringLiteral("data/東原.dat")));
        MainWindow window(nullptr);
        ModalAnswerer answerer;
        answerer.then([](QWidget* w) {
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QDir::current().absoluteFilePath(QStringLiteral("data/東原.dat")));
            static_cast<QDialog*>(w)->accept();
        });
        window.open_action()->trigger();
        QTRY_COMPARE(answerer.pending_steps(), 0);
        answerer.answer_prompts(QStringLiteral("n"));
        QCOMPARE(start(window), 2);
        // The data file was read: the first prompt comes after opening it.
        QCOMPARE(answerer.prompts().size(), size_t(1));
        QCOMPARE(run_log_lines(window).size(), 5);
    }

    void no_at_the_first_prompt_ends_the_program() {
        QVERIFY(copy_example(QStringLiteral("KGA.DAT")));
        MainWindow window(nullptr);
        ModalAnswerer answerer;
        answerer.answer_prompts(QStringLiteral("n"));
        QCOMPARE(start(window), 2);
        QCOMPARE(run_log_lines(window).size(), 5);
        QCOMPARE(run_log_lines(window)[1], QStringLiteral("                          ゼムプログラム  "));
        QVERIFY(!QFile::exists(QStringLiteral("出力結果.txt")));
        // The menus do nothing more once the program is ending.
        QSignalSpy again(&window, &MainWindow::program_ended);
        window.start_action()->trigger();
        QCOMPARE(again.count(), 0);
    }

    void a_missing_data_file_ends_through_the_error_exit() {
        MainWindow window(nullptr);
        ModalAnswerer answerer;
        QCOMPARE(start(window), 1);
        QCOMPARE(answerer.prompts().size(), size_t(1));
        QCOMPARE(answerer.prompts()[0].text, QStringLiteral("エラーが起こったため水理計算を終了します。"));
        QCOMPARE(answerer.prompts()[0].right, QString());
        QVERIFY(run_log_lines(window).back().startsWith(
            QStringLiteral("   エラー内容: データファイル「KGA.DAT」を開けません")));
    }

    void a_printer_report_goes_to_the_printer() {
        // Here the printer is a PDF file; on a machine without a default
        // printer the real one ends the run through the error exit.
        QVERIFY(copy_example(QStringLiteral("KGA.DAT"), 0));
        QtPrinterProvider printers(QDir::current().absoluteFilePath(QStringLiteral("printed.pdf")));
        MainWindow window(&printers);
        ModalAnswerer answerer;
        QCOMPARE(start(window), 0);
        QVERIFY(QFile(QStringLiteral("printed.pdf")).size() > 0);
        QCOMPARE(window.status_line()->text(),
                 QStringLiteral("結果の出力先: ") +
                     QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("printed.pdf"))));
        QVERIFY(!QFile::exists(QStringLiteral("出力結果.txt")));
    }

    void without_a_default_printer_a_printer_report_ends_the_run() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
        QVERIFY(copy_example(QStringLiteral("KGA.DAT"), 0));
        QtPrinterProvider printers;
        MainWindow window(&printers);
        ModalAnswerer answerer;
        QCOMPARE(start(window), 1);
        QCOMPARE(answerer.prompts().back().text, QStringLiteral("エラーが起こったため水理計算を終了します。"));
        QVERIFY(run_log_lines(window).join('\n').contains(QStringLiteral("   エラー内容: プリンタがありません")));
    }
};

QTEST_MAIN(GuiRunTest)
#include "gui_run_test.moc"
