// The profile drawings of the desktop program: --profile and --min-head
// taken from its command line, the calculation started from the menu
// collected, and the drawings written after a normal end only, the same
// pages as the command-line program draws.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/main_window.h"
#include "programs/desktop/profile_drawing.h"
#include "programs/printing/qt_printer_provider.h"
#include "tests/programs/desktop/example_copy.h"
#include "tests/programs/desktop/modal_answerer.h"
#include "tests/programs/desktop/pdf_words.h"

using kanromo::desktop::MainWindow;
using kanromo::desktop::ProfileDrawing;
using kanromo::desktop::test::copy_example;
using kanromo::desktop::test::ModalAnswerer;
using kanromo::desktop::test::read_pdf_words;

namespace {

// Runs the calculation from the menu with the answers; the exit code the
// window ends with, then what ProfileDrawing::finish makes of it.
std::pair<int, int> run_window(ProfileDrawing& profile, const QString& answers) {
    // The window only borrows the printer provider by pointer, and the provider lives in this
    // frame, so both end together here.
    kanromo::printing::QtPrinterProvider printers;
    MainWindow window(&printers);
    // This must be set before the trigger so the calculation's cases reach the drawing. Without
    // --profile, observer() is null (see the options test), and that null is handed to the window
    // as it is.
    window.set_case_observer(profile.observer());
    window.use_data_file(QStringLiteral("KGA.DAT"));
    ModalAnswerer answerer;
    // With an empty answer string the run below ends with code 0; with "n" it ends with 2.
    answerer.answer_prompts(answers);
    // The spy must exist before the trigger. The count is read straight after trigger() with no
    // wait, so program_ended is expected to come while the calculation runs inside the trigger.
    QSignalSpy ended(&window, &MainWindow::program_ended);
    window.start_action()->trigger();
    // -1 marks a run that did not end exactly once, and it is still passed on to finish.
    int code = ended.count() == 1 ? ended.first().first().toInt() : -1;
    // In the tests below, finish returns the code it is given: 0 after a finished run with the PDF
    // written, and 2 after "n" with no file written.
    return {code, profile.finish(code)};
}

}  // namespace

class DesktopProfileTest : public QObject {
    Q_OBJECT
private:
    // With QTemporaryDir's default, this folder and its contents are removed when the test object
    // is destroyed.
    QTemporaryDir dir_;
    // This is restored in cleanupTestCase, so the run is no longer inside the temporary folder
    // when it is removed.
    QString previous_dir_;

private slots:
    void initTestCase() {
        kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp));
        QVERIFY(dir_.isValid());
        previous_dir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        // The example is copied once for all slots. The window is given KGA.DAT as a relative
        // name, so the copy must sit in the current folder.
        QVERIFY(copy_example(QStringLiteral("KGA.DAT")));
    }
    void cleanupTestCase() { QDir::setCurrent(previous_dir_); }

    void the_options_are_taken_from_the_arguments() {
        ProfileDrawing none;
        QStringList plain{QStringLiteral("kanromo-gui"), QStringLiteral("KGA.DAT")};
        // With neither option nothing is removed from the list and no observer exists.
        QVERIFY(none.take_options(plain));
        QCOMPARE(plain, (QStringList{QStringLiteral("kanromo-gui"), QStringLiteral("KGA.DAT")}));
        QVERIFY(none.observer() == nullptr);

        ProfileDrawing asked;
        QStringList args{QStringLiteral("kanromo-gui"), QStringLiteral("--profile"), QStringLiteral("p.pdf"),
                         QStringLiteral("--min-head"),  QStringLiteral("3.5"),       QStringLiteral("KGA.DAT")};
        QVERIFY(asked.take_options(args));
        // Both options and their values are taken out, leaving only the program name and the data
        // file for the window's own argument handling.
        QCOMPARE(args, (QStringList{QStringLiteral("kanromo-gui"), QStringLiteral("KGA.DAT")}));
        QVERIFY(asked.observer() != nullptr);

        // Three failing cases: --min-head with a numeric value but no --profile, --profile with no
        // file name, and a --min-head value that is not a number. A fresh object per case keeps
        // one case from affecting the next.
        for (QStringList wrong :
             {QStringList{QStringLiteral("kanromo-gui"), QStringLiteral("--min-head"), QStringLiteral("3")},
              QStringList{QStringLiteral("kanromo-gui"), QStringLiteral("--profile")},
              QStringList{QStringLiteral("kanromo-gui"), QStringLiteral("--profile"), QStringLiteral("p.pdf"),
                          QStringLiteral("--min-head"), QStringLiteral("x")}}) {
            ProfileDrawing faulty;
            // The joined arguments name the failing case in the test output.
            QVERIFY2(!faulty.take_options(wrong), qPrintable(wrong.join(' ')));
        }
    }

    void a_finished_calculation_writes_the_drawings_of_the_command_line() {
        ProfileDrawing profile;
        QStringList args{QStringLiteral("kanromo-gui"), QStringLiteral("--profile"), QStringLiteral("gui.pdf")};
        QVERIFY(profile.take_options(args));
        auto [code, finished] = run_window(profile, QString());
        QCOMPARE(code, 0);
        QCOMPARE(finished, 0);

        QProcess cli;
        // Standard input is the null device, so the command-line program can never wait on a typed
        // answer; --yes answers every prompt.
        cli.setStandardInputFile(QProcess::nullDevice());
        cli.start(QStringLiteral(KANROMO_CLI_PATH),
                  {QStringLiteral("--yes"), QStringLiteral("--profile"), QStringLiteral("cli.pdf")});
        // The calculation gets at most two minutes, so a hang fails the test instead of stalling
        // it.
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);

        auto gui_pages = read_pdf_words(QStringLiteral("gui.pdf"));
        auto cli_pages = read_pdf_words(QStringLiteral("cli.pdf"));
        QVERIFY(!gui_pages.empty());
        // Only the words of each page are compared, in order and page by page. The page count and
        // word order must match, but the positions on the page need not.
        QCOMPARE(gui_pages.size(), cli_pages.size());
        for (size_t i = 0; i < gui_pages.size(); ++i) {
            QStringList gui_words, cli_words;
            for (const auto& w : gui_pages[i].words) gui_words << w.text;
            for (const auto& w : cli_pages[i].words) cli_words << w.text;
            QCOMPARE(gui_words, cli_words);
        }
    }

    void a_calculation_ended_by_no_writes_nothing() {
        ProfileDrawing profile;
        QStringList args{QStringLiteral("kanromo-gui"), QStringLiteral("--profile"), QStringLiteral("no.pdf")};
        QVERIFY(profile.take_options(args));
        auto [code, finished] = run_window(profile, QStringLiteral("n"));
        QCOMPARE(code, 2);
        QCOMPARE(finished, 2);
        // Even though --profile named a file, code 2 leaves no PDF behind.
        QVERIFY(!QFile::exists(QStringLiteral("no.pdf")));
    }
};

QTEST_MAIN(DesktopProfileTest)
#include "desktop_profile_test.moc"
