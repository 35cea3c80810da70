// Printing through a real CUPS queue: cupsd with two queues on the cups-pdf
// backend (cups_queues.sh), one that takes jobs and one that rejects them.
// A job the queue takes comes out as as many sheets as --pdf writes; a job
// it rejects ends the run through the error exit with CUPS's answer in the
// detail line, from the command line and from the desktop program alike.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/main_window.h"
#include "programs/desktop/run_log_widget.h"
#include "programs/printing/qt_printer_provider.h"
#include "tests/programs/desktop/example_copy.h"
#include "tests/programs/desktop/modal_answerer.h"
#include "tests/programs/desktop/pdf_words.h"

using namespace kanromo::desktop::test;
using kanromo::desktop::MainWindow;

namespace {

const QString kTakingQueue = QStringLiteral("kanromo-test-pdf");
const QString kRejectingQueue = QStringLiteral("kanromo-test-reject");
// What CUPS answers for a queue that rejects jobs (in the C locale).
const QString kNotAccepting = QStringLiteral("not accepting jobs");
const QString kPrinterFailure = QStringLiteral("   エラー内容: プリンタの印刷を終えられません（印刷システムの応答: ");

struct Run {
    int exit_code = -1;
    QString log;
};

// The command-line program with the given default printer.
Run run_cli(const QString& dir, const QString& printer, const QStringList& args) {
    QProcess cli;
    cli.setWorkingDirectory(dir);
    cli.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PRINTER"), printer);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(KANROMO_CLI_PATH), args);
    if (!cli.waitForFinished(120000)) return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput())};
}

QSet<QString> pdf_files_in(const QString& dir) {
    QSet<QString> files;
    QDirIterator it(dir, {QStringLiteral("*.pdf")}, QDir::Files);
    while (it.hasNext()) files.insert(it.next());
    return files;
}

}  // namespace

class CupsPrintingTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString output_dir_;

private slots:
    void initTestCase() {
        kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp));
        if (!have_pdftotext()) QSKIP("pdftotext (poppler-utils) is not installed");
        QProcess queues;
        queues.start(QStringLiteral(KANROMO_SOURCE_DIR "/tests/programs/desktop/cups_queues.sh"), {});
        QVERIFY(queues.waitForFinished(60000));
        if (queues.exitCode() == 77)
            QSKIP(qPrintable(QStringLiteral("no CUPS here: ") + QString::fromUtf8(queues.readAllStandardError())));
        QVERIFY2(queues.exitCode() == 0, queues.readAllStandardError().constData());
        output_dir_ = QString::fromUtf8(queues.readAllStandardOutput()).trimmed();
        QVERIFY(dir_.isValid());
        QVERIFY(copy_example(dir_.filePath(QStringLiteral("KGA.DAT")), 0));
    }

    void a_job_the_queue_takes_comes_out_as_the_pdf_sheets() {
        QSet<QString> before = pdf_files_in(output_dir_);
        Run printed = run_cli(dir_.path(), kTakingQueue, {QStringLiteral("--yes")});
        QCOMPARE(printed.exit_code, 0);
        QVERIFY(!printed.log.contains(QStringLiteral("エラー内容")));
        Run to_pdf = run_cli(dir_.path(), kTakingQueue,
                             {QStringLiteral("--yes"), QStringLiteral("--pdf"), QStringLiteral("direct.pdf")});
        QCOMPARE(to_pdf.exit_code, 0);
        std::vector<PdfPage> direct = read_pdf_words(dir_.filePath(QStringLiteral("direct.pdf")));
        QVERIFY(direct.size() > 1);

        // cups-pdf writes the job's PDF file once CUPS has run it; it is
        // read once it is whole.
        std::vector<PdfPage> job;
        QElapsedTimer waited;
        waited.start();
        while (job.size() != direct.size() && waited.elapsed() < 60000) {
            QTest::qWait(250);
            QSet<QString> now = pdf_files_in(output_dir_) - before;
            if (now.size() == 1) job = read_pdf_words(*now.begin());
        }
        // cups-pdf redraws the job with fonts whose text pdftotext cannot
        // read back, turned onto portrait A4 paper as a printer feeds it:
        // the same number of A4 sheets as the PDF file, each with print on it.
        QCOMPARE(job.size(), direct.size());
        for (const PdfPage& sheet : job) {
            QCOMPARE(qRound(std::min(sheet.width, sheet.height)), 595);
            QCOMPARE(qRound(std::max(sheet.width, sheet.height)), 842);
            QVERIFY(!sheet.words.empty());
        }
    }

    void a_job_the_queue_rejects_ends_the_command_line_run_through_the_error_exit() {
        Run r = run_cli(dir_.path(), kRejectingQueue, {QStringLiteral("--yes")});
        QCOMPARE(r.exit_code, 1);
        QStringList lines = r.log.split(QLatin1Char('\n'));
        QString detail;
        for (const QString& line : lines)
            if (line.startsWith(kPrinterFailure)) detail = line;
        QVERIFY2(detail.contains(kNotAccepting), qPrintable(r.log.right(2000)));
        QVERIFY(r.log.contains(QStringLiteral("エラーが起こったため水理計算を終了します。")));
        QVERIFY(!r.log.contains(QStringLiteral(">>> 水理計算: 水理計算を終了します。")));
    }

    void a_job_the_queue_rejects_ends_the_desktop_run_through_the_error_exit() {
        qputenv("PRINTER", kRejectingQueue.toUtf8());
        qputenv("LC_ALL", "C.UTF-8");
        QDir::setCurrent(dir_.path());
        kanromo::printing::QtPrinterProvider printers;
        MainWindow window(&printers);
        window.use_data_file(dir_.filePath(QStringLiteral("KGA.DAT")));
        window.resize(1000, 700);
        window.show();
        ModalAnswerer answerer;
        QSignalSpy ended(&window, &MainWindow::program_ended);
        window.start_action()->trigger();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), 1);
        QCOMPARE(answerer.prompts().back().text, QStringLiteral("エラーが起こったため水理計算を終了します。"));
        for (const auto& prompt : answerer.prompts()) QVERIFY(prompt.text != QStringLiteral("水理計算を終了します。"));
        QString detail;
        for (int i = 0; i < window.run_log()->count(); ++i)
            if (window.run_log()->line(i).startsWith(kPrinterFailure)) detail = window.run_log()->line(i);
        QVERIFY2(detail.contains(kNotAccepting), qPrintable(detail));
        // The status line named the printer when the channel opened.
        QVERIFY2(window.status_line()->text().contains(kRejectingQueue), qPrintable(window.status_line()->text()));
        qunsetenv("PRINTER");
    }
};

QTEST_MAIN(CupsPrintingTest)
#include "cups_printing_test.moc"
