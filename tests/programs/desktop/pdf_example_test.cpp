// The example's reports printed to PDF by the command-line program
// (`kanromo --yes --pdf`), read back and laid beside the same run's text
// report: every sheet is landscape, begins with a report page, and holds
// that page's lines in the report's columns.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/text/text_encoding.h"
#include "programs/printing/qt_report_printer.h"
#include "programs/printing/report_sheet.h"
#include "tests/programs/desktop/example_copy.h"
#include "tests/programs/desktop/pdf_words.h"

using namespace kanromo::desktop::test;

namespace {

struct Run {
    int exit_code = -1;
    QString log;
    QString errors;  // standard error
};

// Run without XDG_RUNTIME_DIR, as from a cron job or ssh.
Run run_cli(const QString& dir, const QStringList& args) {
    QProcess cli;
    cli.setWorkingDirectory(dir);
    cli.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(KANROMO_CLI_PATH), args);
    if (!cli.waitForFinished(120000)) return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

// The lines of the text report, comparable with printed lines.
QStringList text_report(const QString& file) {
    QFile report(file);
    if (!report.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = report.readAll();
    QString text = QString::fromStdString(kanromo::decode_data_file(bytes.toStdString()));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QString& line : lines) line = comparable(line);
    return lines;
}

// A report page begins with five empty lines and a title line that ends in
// "事業名" and a colon, followed by the project title.
bool page_starts_at(const QStringList& lines, qsizetype i) {
    if (i < 0 || i + 5 >= lines.size()) return false;
    for (qsizetype k = i; k < i + 5; ++k)
        if (!lines[k].isEmpty()) return false;
    return lines[i + 5].contains(QStringLiteral("事業名"));
}

QString without_times(QString log) {
    return log.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
}

}  // namespace

class PdfExampleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!have_pdftotext()) QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void the_printed_example_matches_its_text_report_sheet_by_sheet() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("text")) && QDir(dir.path()).mkpath(QStringLiteral("print")));
        QString text_dir = dir.filePath(QStringLiteral("text"));
        QString print_dir = dir.filePath(QStringLiteral("print"));
        QVERIFY(copy_example(text_dir + QStringLiteral("/KGA.DAT"), 1));
        QVERIFY(copy_example(print_dir + QStringLiteral("/KGA.DAT"), 0));

        Run to_file = run_cli(text_dir, {QStringLiteral("--yes")});
        Run to_pdf = run_cli(print_dir, {QStringLiteral("--yes"), QStringLiteral("--pdf"), QStringLiteral("out.pdf")});
        QCOMPARE(to_pdf.exit_code, to_file.exit_code);
        // Qt's start-up says nothing on standard error in between.
        QCOMPARE(to_pdf.errors, QString());
        // The same run, but for the echo of the control record.
        QStringList file_log = without_times(to_file.log).split('\n');
        QStringList pdf_log = without_times(to_pdf.log).split('\n');
        QCOMPARE(pdf_log.size(), file_log.size());
        qsizetype differing = 0;
        for (qsizetype i = 0; i < file_log.size(); ++i) differing += file_log[i] != pdf_log[i] ? 1 : 0;
        QCOMPARE(differing, qsizetype(1));
        QVERIFY2(!QFile::exists(print_dir + QStringLiteral("/出力結果.txt")), "a printer run wrote the text file");

        QStringList report = text_report(text_dir + QStringLiteral("/出力結果.txt"));
        std::vector<PdfPage> sheets = read_pdf_words(print_dir + QStringLiteral("/out.pdf"));
        QVERIFY(!sheets.empty());
        // Every word at least 5 mm inside the paper's edges, where any
        // printer can print.
        const double five_mm = 5 * 72 / 25.4;
        for (const PdfPage& sheet : sheets) {
            QVERIFY2(sheet.width > sheet.height, "a sheet is not landscape");
            for (const PdfWord& w : sheet.words)
                QVERIFY2(w.x_min >= five_mm && w.y_min >= five_mm && w.x_max <= sheet.width - five_mm &&
                             w.y_max <= sheet.height - five_mm,
                         qPrintable(w.text));
        }

        // The example's report has pages; a run that wrote none in either
        // form would leave nothing to compare.
        qsizetype report_pages = 0;
        for (qsizetype i = 0; i < report.size(); ++i) report_pages += page_starts_at(report, i) ? 1 : 0;
        QVERIFY2(report_pages > 0, "the text report has no report page");
        QCOMPARE(qsizetype(sheets.size()), report_pages);

        QPointF origin = kanromo::printing::report_page_layout().paintRectPoints().topLeft();
        SheetGrid grid{origin.x(), origin.y(), 12 * kanromo::printing::kCellPerFontSize,
                       12 * kanromo::printing::kLinePerFontSize};
        qsizetype at = 0;  // next line of the text report
        for (size_t s = 0; s < sheets.size(); ++s) {
            QStringList faults;
            QStringList printed = page_lines(sheets[s], grid, &faults);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("sheet %1:\n").arg(s + 1) + faults.join('\n')));
            while (!printed.isEmpty() && printed.back().isEmpty()) printed.removeLast();
            QVERIFY2(page_starts_at(printed, 0),
                     qPrintable(QStringLiteral("sheet %1 does not begin a report page").arg(s + 1)));
            // Lines between the pages are empty in the text report; the
            // sheet's title line is the next title line of the report.
            qsizetype title = at;
            while (title < report.size() && report[title].isEmpty()) ++title;
            qsizetype start = title - 5;
            QVERIFY2(start >= at, qPrintable(QStringLiteral("sheet %1 starts too early").arg(s + 1)));
            for (qsizetype i = 0; i < printed.size(); ++i) {
                QVERIFY2(start + i < report.size(), "the sheet runs past the end of the report");
                QCOMPARE(printed[i], report[start + i]);
            }
            at = start + printed.size();
        }
        for (qsizetype i = at; i < report.size(); ++i) QVERIFY2(report[i].isEmpty(), "report lines left unprinted");
    }
};

QTEST_MAIN(PdfExampleTest)
#include "pdf_example_test.moc"
