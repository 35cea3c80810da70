// The message window: caption, message line, the button layouts of its two
// kinds, the answers, and the keyboard.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/message_window.h"
#include "programs/desktop/prompt_placement.h"
#include "tests/programs/desktop/modal_answerer.h"

using kanromo::Answer;
using kanromo::WindowKind;
using kanromo::desktop::MessageWindow;
using kanromo::desktop::WindowPrompter;
using kanromo::desktop::test::ModalAnswerer;

// Each slot builds its own window or prompter; the slots that call ask() queue work on a
// ModalAnswerer first, because ask() does not return until a button is pressed.
class MessageWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test slot, on the QApplication that QTEST_MAIN created.
    void initTestCase() { kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp)); }

    // One row per window kind; in the ＯＫ row the right-hand text and position are never read,
    // because right_shown is false and it gates those checks.
    void layout_data() {
        QTest::addColumn<WindowKind>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("left_x");
        QTest::addColumn<bool>("right_shown");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("right_x");
        QTest::newRow("yes/no: はい and いいえ") << WindowKind::YesNo << "はい" << MessageWindow::kLeftOfYesNo << true
                                                 << "いいえ" << MessageWindow::kRightOfYesNo;
        QTest::newRow("ok: ＯＫ in the middle")
            << WindowKind::Ok << "ＯＫ" << MessageWindow::kLeftOfOk << false << "" << 0;
    }

    void layout() {
        QFETCH(WindowKind, kind);
        QFETCH(QString, left);
        QFETCH(int, left_x);
        QFETCH(bool, right_shown);
        QFETCH(QString, right);
        QFETCH(int, right_x);
        MessageWindow window(QStringLiteral("処理を続行しますか。"), kind, QStringLiteral("水理計算"));
        window.show();
        // Geometry is compared only after the window is exposed, so its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("水理計算"));
        // Not modal: the run log behind it stays scrollable (the run waits in
        // ask(), the main window's menus ignore the user during a run).
        QVERIFY(!window.isModal());
        Qt::WindowFlags flags = window.windowFlags();
        // None of these hints is set, so only the window's own buttons are offered to leave it.
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // One centred line across the whole window, above the buttons.
        QLabel* line = window.message_line();
        QCOMPARE(line->text(), QStringLiteral("処理を続行しますか。"));
        QCOMPARE(line->alignment(), Qt::AlignCenter);
        // The line spans the full width and, for this short text, the window keeps its base width
        // of kWidth (compare the long message below).
        QCOMPARE(line->width(), window.width());
        QCOMPARE(window.width(), window.to_pixels(MessageWindow::kWidth));

        QPushButton* l = window.left_button();
        QCOMPARE(l->text(), left);
        // Positions are compared in pixels, after the constants are passed through the window's
        // own to_pixels.
        QCOMPARE(l->x(), window.to_pixels(left_x));
        QCOMPARE(l->y(), window.to_pixels(MessageWindow::kButtonTop));
        QCOMPARE(l->width(), window.to_pixels(MessageWindow::kButtonWidth));
        // As the default button, the left one takes Enter (see the Enter rows in answers).
        QVERIFY(l->isDefault());
        // geometry().bottom() is the last pixel row inside the label, so a strictly smaller value
        // means the line and the buttons do not overlap.
        QVERIFY(line->geometry().bottom() < l->y());
        // For ＯＫ the right button exists but is hidden, so its visibility is what is compared.
        QCOMPARE(window.right_button()->isVisible(), right_shown);
        if (right_shown) {
            QCOMPARE(window.right_button()->text(), right);
            QCOMPARE(window.right_button()->x(), window.to_pixels(right_x));
            QCOMPARE(window.right_button()->y(), l->y());
        }
    }

    // The window is never shown here, so the widening is checked as it stands right after
    // construction.
    void a_long_message_widens_the_window() {
        QString text =
            QStringLiteral("エラーが起こったため水理計算を終了します。エラーが起こったため水理計算を終了します。");
        MessageWindow window(text, WindowKind::YesNo, QStringLiteral("水理計算"));
        QVERIFY(window.width() > window.to_pixels(MessageWindow::kWidth));
        // The label is at least as wide as its text wants, so the doubled sentence is not clipped.
        QVERIFY(window.message_line()->width() >= window.message_line()->sizeHint().width());
        // right() is the last pixel column inside the left button, so the two buttons neither
        // touch nor overlap.
        QVERIFY(window.left_button()->geometry().right() < window.right_button()->x());
    }

    // Each action is a small script read by the step in answers(): prefixes pick the first move,
    // suffixes add a click or Enter, and "enter" and "tab space" match only as the whole string.
    void answers_data() {
        QTest::addColumn<WindowKind>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("はい") << WindowKind::YesNo << "click left" << Answer::Yes;
        QTest::newRow("いいえ") << WindowKind::YesNo << "click right" << Answer::No;
        QTest::newRow("ＯＫ") << WindowKind::Ok << "click left" << Answer::Yes;
        QTest::newRow("Enter presses はい") << WindowKind::YesNo << "enter" << Answer::Yes;
        QTest::newRow("Enter presses ＯＫ") << WindowKind::Ok << "enter" << Answer::Yes;
        QTest::newRow("Tab then Space presses いいえ") << WindowKind::YesNo << "tab space" << Answer::No;
        // These two rows first try a way out that must fail; stayed_open records whether the
        // window was still visible after that try.
        QTest::newRow("Escape does nothing, then いいえ") << WindowKind::YesNo << "escape, click right" << Answer::No;
        QTest::newRow("closing does nothing, then はい") << WindowKind::YesNo << "close, click left" << Answer::Yes;
        QTest::newRow("Y presses はい") << WindowKind::YesNo << "key y" << Answer::Yes;
        QTest::newRow("N presses いいえ") << WindowKind::YesNo << "key n" << Answer::No;
        // On an ＯＫ window N must be ignored; the window is checked to be still visible before
        // Enter answers it.
        QTest::newRow("N does nothing on ＯＫ, then Enter") << WindowKind::Ok << "key n, enter" << Answer::Yes;
    }

    void answers() {
        QFETCH(WindowKind, kind);
        QFETCH(QString, action);
        QFETCH(Answer, answer);
        ModalAnswerer answerer;
        // Starts true so rows that never probe it still pass.
        bool stayed_open = true;
        answerer.then([&](QWidget* w) {
            auto* window = qobject_cast<MessageWindow*>(w);
            QVERIFY(window);
            if (action.startsWith(QLatin1String("escape"))) {
                QTest::keyClick(window, Qt::Key_Escape);
                stayed_open = window->isVisible();
            } else if (action.startsWith(QLatin1String("close"))) {
                window->close();
                stayed_open = window->isVisible();
            } else if (action.startsWith(QLatin1String("key "))) {
                // action[4] is the letter after "key ", so "key y" sends Y and "key n, enter"
                // sends N.
                QTest::keyClick(window, action[4] == QLatin1Char('y') ? Qt::Key_Y : Qt::Key_N);
                if (action.endsWith(QLatin1String("enter"))) {
                    stayed_open = window->isVisible();
                    QTest::keyClick(window, Qt::Key_Return);
                }
            }
            // Matched by suffix so that "escape, click right" and "close, click left" still click
            // after their first move.
            if (action.endsWith(QLatin1String("click left"))) QTest::mouseClick(window->left_button(), Qt::LeftButton);
            if (action.endsWith(QLatin1String("click right")))
                QTest::mouseClick(window->right_button(), Qt::LeftButton);
            // An exact match, so "key n, enter" is not sent a second Return here; its branch above
            // already sent one.
            if (action == QLatin1String("enter")) QTest::keyClick(window, Qt::Key_Return);
            if (action == QLatin1String("tab space")) {
                QTest::keyClick(window, Qt::Key_Tab);
                // Tab moves focus from the default left button to the right one, and the Space
                // then goes to the focused button.
                QVERIFY(window->right_button()->hasFocus());
                QTest::keyClick(window->right_button(), Qt::Key_Space);
            }
        });
        // This window goes to the step above, not to the script.
        answerer.take_message_windows(false);
        MessageWindow window(QStringLiteral("印刷しますか"), kind, QStringLiteral("水理計算"));
        // ask() shows the window, waits until the step presses a button, and returns the answer
        // for that button.
        QCOMPARE(window.ask(), answer);
        QVERIFY(stayed_open);
        // Answering hides the window again.
        QVERIFY(!window.isVisible());
    }

    // In "below", x 300 is the lines' centre, 450, less half of the 300-wide prompt, and y 552 is
    // the lines' end at 540 plus 12; in "below, kept on screen" the centred x of 1040 would end at
    // 1340, so it is pulled back to 1280 − 300 = 980; in "beside", 760 + 12 + 90 passes 800, so x
    // is 900 + 12 and y is 760 − 90.
    void prompts_stand_beside_the_lines_they_ask_about_data() {
        QTest::addColumn<QRect>("lines");
        QTest::addColumn<QPoint>("at");
        // On a screen of 1280 x 800 a window of 300 x 90. Room below the
        // newest line: centred under the lines, 12 pixels down.
        QTest::newRow("below") << QRect(0, 60, 900, 480) << QPoint(300, 552);
        // Below, but the lines are narrow at the right edge: kept on screen.
        QTest::newRow("below, kept on screen") << QRect(1100, 60, 180, 480) << QPoint(980, 552);
        // No room below: to the right of the lines, level with the newest.
        QTest::newRow("beside") << QRect(0, 60, 900, 700) << QPoint(912, 670);
        // Neither: at the right edge over the oldest lines.
        QTest::newRow("over the oldest") << QRect(0, 60, 1100, 700) << QPoint(980, 60);
    }

    void prompts_stand_beside_the_lines_they_ask_about() {
        QFETCH(QRect, lines);
        QFETCH(QPoint, at);
        const QRect screen(0, 0, 1280, 800);
        const QSize prompt(300, 90);
        QPoint placed = kanromo::desktop::prompt_position(screen, lines, prompt);
        QCOMPARE(placed, at);
        QRect window(placed, prompt);
        // Every expected position keeps the whole prompt inside the screen.
        QVERIFY(screen.contains(window));
        // Over the lines only where there is no other room at all, and then
        // never over the newest half of them.
        QRect newest_half(lines.left(), lines.center().y(), lines.width(), lines.height() / 2);
        // Only the last row may overlap the lines at all, and even there only their older half.
        if (QTest::currentDataTag() != QByteArray("over the oldest")) QVERIFY(!window.intersects(lines));
        QVERIFY(!window.intersects(newest_half));
    }

    // The script "n" answers the first Yes/No window with いいえ; the ＯＫ window has a hidden right
    // button, so it does not use up the script and its left button is pressed.
    void the_prompter_shows_the_window_and_returns_the_answer() {
        ModalAnswerer answerer;
        answerer.answer_prompts(QStringLiteral("n"));
        WindowPrompter prompter(nullptr);
        QCOMPARE(prompter.message_window("処理を続行しますか。", WindowKind::YesNo, "水理計算"), Answer::No);
        QCOMPARE(prompter.message_window("水理計算を終了します。", WindowKind::Ok, "水理計算"), Answer::Yes);
        // One SeenPrompt is recorded per window, in the order shown.
        QCOMPARE(answerer.prompts().size(), size_t(2));
        QCOMPARE(answerer.prompts()[0].caption, QStringLiteral("水理計算"));
        QCOMPARE(answerer.prompts()[0].text, QStringLiteral("処理を続行しますか。"));
        QCOMPARE(answerer.prompts()[0].right, QStringLiteral("いいえ"));
        QCOMPARE(answerer.prompts()[0].answer, Answer::No);
        QCOMPARE(answerer.prompts()[1].left, QStringLiteral("ＯＫ"));
        // A hidden right button is recorded as an empty caption.
        QCOMPARE(answerer.prompts()[1].right, QString());
        QCOMPARE(answerer.prompts()[1].answer, Answer::Yes);
    }
};

QTEST_MAIN(MessageWindowTest)
#include "message_window_test.moc"
