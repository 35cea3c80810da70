// The main window: caption and frame, the caption strip, the run
// log list, the menus, the file choice, ending the program and the About
// box.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/run_log.h"
#include "programs/desktop/about_box.h"
#include "programs/desktop/data_file_dialog.h"
#include "programs/desktop/desktop_app.h"
#include "programs/desktop/main_window.h"
#include "programs/desktop/run_log_widget.h"
#include "tests/programs/desktop/modal_answerer.h"

using kanromo::RunLog;
using kanromo::desktop::AboutBox;
using kanromo::desktop::DataFileDialog;
using kanromo::desktop::MainWindow;
using kanromo::desktop::RunLogWidget;
using kanromo::desktop::test::ModalAnswerer;

namespace {

// Menu entries as "caption|name|visible|enabled", "-" for a separator
// (with "|hidden" when it is hidden).
QStringList entries(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            // A hidden separator is still listed, so the expected list shows where it sits.
            out << (a->isVisible() ? QStringLiteral("-") : QStringLiteral("-|hidden"));
        } else {
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(a->text(), a->objectName(),
                            a->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                            a->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        }
    }
    return out;
}

}  // namespace

// These slots need no data file. Each builds its own window with no printer provider, or a bare
// widget, and none of them starts a calculation.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp)); }

    void caption_and_frame() {
        MainWindow window(nullptr);
        QCOMPARE(window.windowTitle(), QStringLiteral("管路網水理計算プログラム"));
        Qt::WindowFlags flags = window.windowFlags();
        // None of the minimise, maximise or close buttons, nor the system menu, are in the flags.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        // No control box: closing from outside does nothing.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // close() returns false when the close event is ignored, and the window must then still be
        // visible.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
    }

    void caption_strip_and_run_log_look() {
        MainWindow window(nullptr);
        QCOMPARE(window.caption_strip()->objectName(), QStringLiteral("Label1"));
        QCOMPARE(window.caption_strip()->text(), QStringLiteral("実行状況"));
        QCOMPARE(window.caption_strip()->frameShape(), QFrame::Box);
        QFontInfo strip(window.caption_strip()->font());
        // QFontInfo reports the family actually matched, so this fails wherever the IPA fonts are
        // missing, not only when the wrong name is set.
        QCOMPARE(strip.family(), QStringLiteral("IPAPGothic"));
        // pointSizeF is read from the requested font, so the fractional size compares exactly.
        QCOMPARE(window.caption_strip()->font().pointSizeF(), 11.25);
        QVERIFY(strip.bold());

        QCOMPARE(window.run_log()->objectName(), QStringLiteral("linelst"));
        QCOMPARE(QFontInfo(window.run_log()->font()).family(), QStringLiteral("IPAMincho"));
        QCOMPARE(window.run_log()->font().pointSizeF(), 14.25);
        QCOMPARE(window.run_log()->palette().color(QPalette::Base), QColor(68, 68, 68));
        QCOMPARE(window.run_log()->palette().color(QPalette::Text), QColor(224, 224, 192));
        // The log fills the window below the strip.
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.run_log()->y() >= window.caption_strip()->geometry().bottom());
        QCOMPARE(window.run_log()->width(), window.caption_strip()->width());
        // Up to two strip heights of slack are allowed for frames and margins, instead of an exact
        // fill.
        QVERIFY(window.run_log()->height() > window.centralWidget()->height() - 2 * window.caption_strip()->height());
    }

    void menus() {
        MainWindow window(nullptr);
        QStringList bar;
        for (QAction* a : window.menuBar()->actions()) bar << a->text();
        QCOMPARE(bar, (QStringList{"ファイル", "実行", "ヘルプ"}));
        // The printer entry and the separator after it exist but are hidden; the printer entry is
        // also disabled.
        QCOMPARE(entries(window.file_menu()), (QStringList{"ファイルを開く|fmenu_open|shown|enabled", "-",
                                                           "プリンタ設定|fmenu_prset|hidden|disabled", "-|hidden",
                                                           "管路網終了|fmenu_exit|shown|enabled"}));
        QCOMPARE(entries(window.run_menu()), (QStringList{"計算開始|emenu_start|shown|enabled"}));
        QCOMPARE(entries(window.help_menu()), (QStringList{"-", "バージョン情報|hmenu_ver|shown|enabled"}));
        // With collapsing off, the help menu's leading separator stays in place instead of being
        // dropped.
        for (QMenu* menu : {window.file_menu(), window.run_menu(), window.help_menu()})
            QVERIFY(!menu->separatorsCollapsible());
    }

    // Each row gives the lines logged, the rows the widget's height fits, the expected top row,
    // and the text of the oldest line kept. The list keeps the last 80 lines, and the top row is
    // the kept count minus 24, not below 0, cut to the scroll bar's maximum. For example, 80 lines
    // give 80 − 24 = 56.
    void run_log_rule_data() {
        QTest::addColumn<int>("logged");
        QTest::addColumn<int>("rows_in_view");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("first");
        QTest::newRow("23 lines: not scrolled") << 23 << 24 << 0 << "1";
        QTest::newRow("24 lines: line 0 on top") << 24 << 24 << 0 << "1";
        QTest::newRow("25 lines: line 1 on top") << 25 << 24 << 1 << "1";
        QTest::newRow("80 lines: line 56 on top") << 80 << 24 << 56 << "1";
        QTest::newRow("81 lines: the oldest dropped") << 81 << 24 << 56 << "2";
        QTest::newRow("200 lines") << 200 << 24 << 56 << "121";
        // 30 − 24 = 6 even though only 10 rows fit, so the newest lines sit below the view.
        QTest::newRow("small window: still the rule") << 30 << 10 << 6 << "1";
        // All 30 lines fit, so the scroll bar's maximum is 0, and the wanted top of 6 is cut to
        // it.
        QTest::newRow("tall window: as far as it goes") << 30 << 50 << 0 << "1";
    }

    void run_log_rule() {
        QFETCH(int, logged);
        QFETCH(int, rows_in_view);
        QFETCH(int, top);
        QFETCH(QString, first);
        // A probe holding one line gives the row height, so the widget under test can be sized to
        // exactly rows_in_view rows plus its frame.
        RunLogWidget probe;
        RunLog one_line;
        one_line.append("x");
        probe.line_logged(one_line, "x", false);
        // The probe's line is put on screen before its row is measured.
        probe.show_pending_lines();
        int row = probe.sizeHintForRow(0);
        RunLogWidget run_log;
        run_log.resize(400, rows_in_view * row + 2 * run_log.frameWidth());
        run_log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run_log));
        RunLog log;
        for (int i = 1; i <= logged; ++i) {
            std::string text = std::to_string(i);
            // append's result, passed on to the widget, says whether the log dropped its oldest
            // line, so the widget drops its first row in step.
            bool dropped = log.append(text);
            run_log.line_logged(log, text, dropped);
        }
        run_log.show_pending_lines();
        // At most 80 rows are ever held, however many lines are logged.
        QCOMPARE(run_log.count(), std::min(logged, 80));
        QCOMPARE(run_log.line(0), first);
        QCOMPARE(run_log.line(run_log.count() - 1), QString::number(logged));
        QCOMPARE(run_log.top_row(), top);
        // A repaint or a resize keeps the place.
        QCoreApplication::processEvents();
        QCOMPARE(run_log.top_row(), top);
    }

    void file_dialog_filter_list() {
        DataFileDialog dialog;
        QCOMPARE(DataFileDialog::filters(),
                 (QStringList{"データ ファイル (*.dat)", "すべてのファイル (*.*)", "テキスト ファイル (*.txt)"}));
        ModalAnswerer answerer;
        QStringList shown;
        QString selected;
        // The answerer deals with the modal dialog while choose() is still waiting. It records the
        // filters and rejects, so choose() returns an empty name.
        answerer.then([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            shown = d->nameFilters();
            selected = d->selectedNameFilter();
            d->reject();
        });
        QVERIFY(dialog.choose().isEmpty());
        QCOMPARE(shown, DataFileDialog::filters());
        // The data file filter, first in the list, is the one selected when the dialog opens.
        QCOMPARE(selected, QStringLiteral("データ ファイル (*.dat)"));
        QCOMPARE(dialog.objectName(), QStringLiteral("CommonDialog1"));
    }

    void all_files_lists_names_without_a_dot() {
        DataFileDialog dialog;
        // Only the non-native dialog has the named combo box and a QFileSystemModel child to
        // inspect.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(DataFileDialog::filters());
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* files = dialog.findChild<QFileSystemModel*>();
        QVERIFY(types && files);
        types->setCurrentIndex(1);
        // Setting the index alone emits neither activated signal, so both are emitted by hand, as
        // a user's choice would emit them.
        emit types->activated(1);
        emit types->textActivated(types->currentText());
        // "All files" filters the model by *, so names without a dot are listed too.
        QCOMPARE(files->nameFilters(), QStringList{QStringLiteral("*")});
        types->setCurrentIndex(2);
        emit types->activated(2);
        emit types->textActivated(types->currentText());
        QCOMPARE(files->nameFilters(), QStringList{QStringLiteral("*.txt")});
    }

    void choosing_a_file_and_cancelling_a_second_choice() {
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("東原.dat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        MainWindow window(nullptr);
        // Before any choice, the window's data file name is KGA.DAT.
        QCOMPARE(window.input_file_name(), std::string("KGA.DAT"));
        ModalAnswerer answerer;
        answerer.then([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            // Typed into the file name box, then the Open button.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog*>(d)->accept();
        });
        QString started_in = QDir::currentPath();
        window.open_action()->trigger();
        // QTRY is used because the name may be set only after trigger() returns, once the
        // answerer's step has run.
        QTRY_COMPARE(QString::fromStdString(window.input_file_name()), path);
        // The caption strip shows its title, a run of spaces, and the full path of the chosen
        // file.
        QCOMPARE(window.caption_strip()->text(), QStringLiteral("実行状況        ") + path);
        // The report file will land beside the data file.
        QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());

        // The first folder is restored, so the next check can show that a cancelled choice leaves
        // the current folder alone.
        QDir::setCurrent(started_in);
        answerer.then([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        window.open_action()->trigger();
        // This waits until the answerer has run its rejecting step.
        QTRY_COMPARE(answerer.pending_steps(), 0);
        QCOMPARE(QDir::currentPath(), started_in);
        // Cancelling keeps the earlier name, caption and folder.
        QCOMPARE(QString::fromStdString(window.input_file_name()), path);
        QCOMPARE(window.caption_strip()->text(), QStringLiteral("実行状況        ") + path);
    }

    void a_name_typed_with_its_completion_list_open_leaves_no_popup() {
        // Typing a name opens the completion list; Enter takes the name and
        // closes the dialog. A list left open as the application's popup
        // would swallow the next click on the menu bar.
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("KGA.DAT")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile(dir.filePath(QStringLiteral("KGB.DAT"))).open(QIODevice::WriteOnly));
        QString started_in = QDir::currentPath();
        // The dialog opens in this folder, where KGA.DAT and KGB.DAT share the prefix KG, which
        // brings up the completion list.
        QDir::setCurrent(dir.path());
        MainWindow window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalAnswerer answerer;
        bool list_was_open = false;
        answerer.then([&](QWidget* w) {
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("KG"));
            // This waits up to five seconds for the completion list to appear as the application's
            // popup.
            list_was_open = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
            // While the list is open, the keys go to it, as a user's keys would.
            QTest::keyClicks(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : name,
                             QStringLiteral("A.DAT"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A second Return is sent in case the first one only closed the list and left the
            // dialog open.
            if (w->isVisible()) QTest::keyClick(name, Qt::Key_Return);
        });
        window.open_action()->trigger();
        QTRY_COMPARE(answerer.pending_steps(), 0);
        QTRY_COMPARE(QString::fromStdString(window.input_file_name()), dir.filePath(QStringLiteral("KGA.DAT")));
        QDir::setCurrent(started_in);
        QVERIFY(list_was_open);
        // No popup may stay open once the dialog is gone.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void file_exit_ends_the_program() {
        MainWindow window(nullptr);
        window.show();
        QSignalSpy ended(&window, &MainWindow::program_ended);
        window.exit_action()->trigger();
        // Exit emits program_ended exactly once, with code 0, and after that the window agrees to
        // close, unlike in caption_and_frame.
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), 0);
        QVERIFY(window.close());
    }

    void version_information_shows_the_about_box_without_blocking() {
        MainWindow window(nullptr);
        window.show();
        window.about_action()->trigger();
        // The box is a child of the window and is found by its type.
        auto boxes = window.findChildren<AboutBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->isVisible());
        QVERIFY(!boxes[0]->isModal());
        // Nothing modal is active, so the main window stays usable while the box shows.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        boxes[0]->ok_button()->click();
        QVERIFY(!boxes[0]->isVisible());
        // Again: the same box shows again.
        window.about_action()->trigger();
        // A second trigger shows the same box again instead of making another one.
        QCOMPARE(window.findChildren<AboutBox*>().size(), 1);
        QVERIFY(boxes[0]->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
