// The profile drawings of the example (`kanromo --yes --profile`), read back
// from the PDF file: one overview page and one page per loop or route for
// every case, in the order of the reports; the nodes of every line under
// its drawing in the order the calculation sheet walks them; and a run
// whose run log and report are those of a run without drawings.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "core/text/text_encoding.h"
#include "tests/programs/desktop/example_copy.h"
#include "tests/programs/desktop/pdf_words.h"

using namespace kanromo::desktop::test;

namespace {

struct Run {
    int exit_code = -1;
    QString log;
    QString err;
};

Run run_cli(const QString& dir, const QStringList& args) {
    QProcess cli;
    cli.setWorkingDirectory(dir);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(KANROMO_CLI_PATH), args);
    if (!cli.waitForFinished(120000)) return {};
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString without_times(QString log) {
    return log.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
}

// One line of the calculation sheet: its case, its loop number and the
// node names it walks (the from-node of the first link, then every
// to-node), as the text report shows them.
struct SheetLine {
    QString case_name;
    QString loop;
    QStringList nodes;
};

// The lines of the calculation sheets of the report, in report order. A
// link line starts within the first columns ("      7    8      PVC …",
// "      8    9            減圧弁 = …"); the level lines stand right.
std::vector<SheetLine> sheet_lines(const QString& report) {
    std::vector<SheetLine> lines;
    QString case_name;
    bool in_sheet = false;
    bool case_next = false;
    for (const QString& line : report.split(QStringLiteral("\r\n"))) {
        QString trimmed = line.trimmed();
        // Every report page's title names the project; the sheet's title
        // (not that of the node and pipe data, spaced wider) is followed by
        // the case name.
        if (line.contains(QStringLiteral("事業名"))) {
            in_sheet = line.contains(QStringLiteral("水　理　計　算　書 ********** 事業名 :"));
            case_next = in_sheet;
            continue;
        }
        if (case_next) {
            case_name = trimmed;
            case_next = false;
            continue;
        }
        if (!in_sheet) continue;
        if (trimmed.startsWith(QStringLiteral("管網 = NO"))) {
            lines.push_back({case_name, trimmed.mid(QStringLiteral("管網 = NO").size()), {}});
            continue;
        }
        qsizetype first = line.indexOf(QRegularExpression(QStringLiteral("\\S")));
        if (lines.empty() || first < 0 || first > 20 || trimmed.startsWith(QStringLiteral("NO")) ||
            trimmed.startsWith(QLatin1Char('*')) || trimmed.startsWith(QStringLiteral("節点番号")))
            continue;
        QStringList fields = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2) continue;
        if (lines.back().nodes.isEmpty()) lines.back().nodes.append(fields[0]);
        lines.back().nodes.append(fields[1]);
    }
    return lines;
}

// The page's words run together: pdftotext may split a heading of mixed
// scripts into several words.
QString page_text(const PdfPage& page) {
    QString text;
    for (const PdfWord& w : page.words) text += w.text;
    return text;
}

bool has_text(const PdfPage& page, const QString& text) { return page_text(page).contains(text); }

// The loop number of a profile page ("管網 NO4（開いた管路）"), or "".
QString page_loop(const PdfPage& page) {
    return QRegularExpression(QStringLiteral("管網NO(\\d+)（")).match(page_text(page)).captured(1);
}

// The node names in the band under the drawing, from left to right: the
// words on the row of the band's label "節点", right of it.
QStringList band_nodes(const PdfPage& page) {
    const PdfWord* label = nullptr;
    for (const PdfWord& w : page.words)
        if (w.text == QStringLiteral("節点") && (!label || w.x_min < label->x_min)) label = &w;
    if (!label) return {};
    std::vector<const PdfWord*> row;
    for (const PdfWord& w : page.words)
        if (&w != label && w.x_min > label->x_max && w.y_max > label->y_min - 2 && w.y_min < label->y_max + 4 &&
            w.x_max - w.x_min < 30)
            row.push_back(&w);
    std::sort(row.begin(), row.end(), [](const PdfWord* a, const PdfWord* b) { return a->x_min < b->x_min; });
    QStringList names;
    for (const PdfWord* w : row) names.append(w->text);
    return names;
}

}  // namespace

class ProfilePdfTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!have_pdftotext()) QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void the_example_draws_every_line_of_every_case_in_report_order() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("plain")) && QDir(dir.path()).mkpath(QStringLiteral("drawn")));
        QString plain_dir = dir.filePath(QStringLiteral("plain"));
        QString drawn_dir = dir.filePath(QStringLiteral("drawn"));
        QVERIFY(copy_example(plain_dir + QStringLiteral("/KGA.DAT")));
        QVERIFY(copy_example(drawn_dir + QStringLiteral("/KGA.DAT")));
        Run plain = run_cli(plain_dir, {QStringLiteral("--yes")});
        Run drawn =
            run_cli(drawn_dir, {QStringLiteral("--yes"), QStringLiteral("--profile"), QStringLiteral("縦断図.pdf"),
                                QStringLiteral("--min-head"), QStringLiteral("20")});
        QCOMPARE(plain.exit_code, 0);
        QCOMPARE(drawn.exit_code, 0);
        // The drawings change nothing of the run.
        QCOMPARE(without_times(drawn.log), without_times(plain.log));
        QByteArray report = file_bytes(plain_dir + QStringLiteral("/出力結果.txt"));
        QVERIFY(!report.isEmpty());
        QCOMPARE(file_bytes(drawn_dir + QStringLiteral("/出力結果.txt")), report);

        std::vector<SheetLine> expected =
            sheet_lines(QString::fromStdString(kanromo::decode_data_file(report.toStdString())));
        QStringList cases;
        for (const SheetLine& line : expected)
            if (cases.isEmpty() || cases.back() != line.case_name) cases.append(line.case_name);
        QVERIFY2(cases.size() > 1 && expected.size() > size_t(cases.size()), "the report's sheets were not read");

        std::vector<PdfPage> pages = read_pdf_words(drawn_dir + QStringLiteral("/縦断図.pdf"));
        // Every case: its overview, then one page per line.
        QCOMPARE(pages.size(), expected.size() + cases.size());
        size_t at = 0;
        for (const SheetLine& line : expected) {
            bool case_starts = at == 0 || !has_text(pages[at - 1], line.case_name);
            if (case_starts) {
                QVERIFY2(has_text(pages[at], QStringLiteral("最小有効水頭一覧")),
                         qPrintable(QStringLiteral("page %1 is not an overview").arg(at + 1)));
                QVERIFY(has_text(pages[at], line.case_name));
                ++at;
            }
            const PdfPage& page = pages[at];
            QString where = QStringLiteral("page %1 (%2, NO%3)").arg(at + 1).arg(line.case_name, line.loop);
            QVERIFY2(page.width > page.height, qPrintable(where + QStringLiteral(" is not landscape")));
            QVERIFY2(has_text(page, line.case_name), qPrintable(where + QStringLiteral(": no case name")));
            QCOMPARE(page_loop(page), line.loop);
            QVERIFY2(line.nodes.size() >= 2, qPrintable(where + QStringLiteral(": no links read from the sheet")));
            QCOMPARE(band_nodes(page), line.nodes);
            ++at;
        }
        QCOMPARE(at, pages.size());
    }

    void a_profile_that_cannot_be_written_ends_through_the_error_exit() {
        QTemporaryDir dir;
        QVERIFY(copy_example(dir.filePath(QStringLiteral("KGA.DAT"))));
        Run run = run_cli(dir.path(), {QStringLiteral("--yes"), QStringLiteral("--profile"),
                                       QStringLiteral("no-such-folder/縦断図.pdf")});
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.err.contains(QStringLiteral("縦断図の PDF ファイル「no-such-folder/縦断図.pdf」を書けません")),
                 qPrintable(run.err));
        // The run itself ended normally and wrote its report.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("出力結果.txt"))));
    }
};

QTEST_MAIN(ProfilePdfTest)
#include "profile_pdf_test.moc"
