// Whole calculations started from the menu of the main window, answered
// through the message windows: the run log, the prompts, the report and the
// end of the program. Pictures of the window and of the end message are
// kept in the test's folder.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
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
using kanromo::desktop::test::copy_example;
using kanromo::desktop::test::ModalAnswerer;
using kanromo::printing::QtPrinterProvider;

namespace {

QStringList run_log_lines(const MainWindow& window) {
    QStringList lines;
    for (int i = 0; i < window.run_log()->count(); ++i) lines << window.run_log()->item(i)->text();
    return lines;
}

QString without_times(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
}

// The run log of the command-line program for the same data file and
// answers: its lines without the message-window lines.
QStringList cli_log(const QString& dir, const QString& answers) {
    QProcess cli;
    cli.setWorkingDirectory(dir);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(KANROMO_CLI_PATH), {QStringLiteral("--answers"), answers});
    if (!cli.waitForFinished(120000)) return {};
    QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    QStringList log;
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String(">>> "))) log << line;
    return log;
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
