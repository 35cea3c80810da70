// The message window `msgboxw`: caption, message line, the button layouts
// of kinds 0 and 4, the answers, and the keyboard.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/message_window.h"
#include "tests/programs/desktop/modal_answerer.h"

using kanromo::desktop::msgboxw;
using kanromo::desktop::WindowPrompter;
using kanromo::desktop::test::ModalAnswerer;

class MessageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp)); }

    void layout_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("left_x");
        QTest::addColumn<bool>("right_shown");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("right_x");
        QTest::newRow("kind 4: はい and いいえ") << 4 << "はい" << msgboxw::kLeftOfYesNo << true << "いいえ"
                                                << msgboxw::kRightOfYesNo;
        QTest::newRow("kind 0: ＯＫ in the middle") << 0 << "ＯＫ" << msgboxw::kLeftOfOk << false << "" << 0;
    }

    void layout() {
        QFETCH(int, kind);
        QFETCH(QString, left);
        QFETCH(int, left_x);
        QFETCH(bool, right_shown);
        QFETCH(QString, right);
        QFETCH(int, right_x);
        msgboxw window(QStringLiteral("処理を続行しますか。"), static_cast<kanromo::WindowKind>(kind), QStringLiteral("水理計算"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("水理計算"));
        QVERIFY(window.isModal());
        Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // One centred line across the whole window, above the buttons.
        QLabel* line = window.message_line();
        QCOMPARE(line->text(), QStringLiteral("処理を続行しますか。"));
        QCOMPARE(line->alignment(), Qt::AlignCenter);
        QCOMPARE(line->width(), window.width());
        QCOMPARE(window.width(), window.units(msgboxw::kWidth));

        QPushButton* l = window.left_button();
        QCOMPARE(l->text(), left);
        QCOMPARE(l->x(), window.units(left_x));
        QCOMPARE(l->y(), window.units(msgboxw::kButtonTop));
        QCOMPARE(l->width(), window.units(msgboxw::kButtonWidth));
        QVERIFY(l->isDefault());
        QVERIFY(line->geometry().bottom() < l->y());
        QCOMPARE(window.right_button()->isVisible(), right_shown);
        if (right_shown) {
            QCOMPARE(window.right_button()->text(), right);
            QCOMPARE(window.right_button()->x(), window.units(right_x));
            QCOMPARE(window.right_button()->y(), l->y());
        }
    }

    void a_long_message_widens_the_window() {
        QString text = QStringLiteral("エラーが起こったため水理計算を終了します。エラーが起こったため水理計算を終了します。");
        msgboxw window(text, kanromo::WindowKind::YesNo, QStringLiteral("水理計算"));
        QVERIFY(window.width() > window.units(msgboxw::kWidth));
        QVERIFY(window.message_line()->width() >= window.message_line()->sizeHint().width());
        QVERIFY(window.left_button()->geometry().right() < window.right_button()->x());
    }

    void answers_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("はい") << 4 << "click left" << 6;
        QTest::newRow("いいえ") << 4 << "click right" << 7;
        QTest::newRow("ＯＫ") << 0 << "click left" << 6;
        QTest::newRow("Enter presses はい") << 4 << "enter" << 6;
        QTest::newRow("Enter presses ＯＫ") << 0 << "enter" << 6;
        QTest::newRow("Tab then Space presses いいえ") << 4 << "tab space" << 7;
        QTest::newRow("Escape does nothing, then いいえ") << 4 << "escape, click right" << 7;
        QTest::newRow("closing does nothing, then はい") << 4 << "close, click left" << 6;
    }

    void answers() {
        QFETCH(int, kind);
        QFETCH(QString, action);
        QFETCH(int, answer);
        ModalAnswerer answerer;
        bool stayed_open = true;
        answerer.then([&](QWidget* w) {
            auto* window = qobject_cast<msgboxw*>(w);
            QVERIFY(window);
            if (action.startsWith(QLatin1String("escape"))) {
                QTest::keyClick(window, Qt::Key_Escape);
                stayed_open = window->isVisible();
            } else if (action.startsWith(QLatin1String("close"))) {
                window->close();
                stayed_open = window->isVisible();
            }
            if (action.endsWith(QLatin1String("click left"))) QTest::mouseClick(window->left_button(), Qt::LeftButton);
            if (action.endsWith(QLatin1String("click right"))) QTest::mouseClick(window->right_button(), Qt::LeftButton);
            if (action == QLatin1String("enter")) QTest::keyClick(window, Qt::Key_Return);
            if (action == QLatin1String("tab space")) {
                QTest::keyClick(window, Qt::Key_Tab);
                QVERIFY(window->right_button()->hasFocus());
                QTest::keyClick(window->right_button(), Qt::Key_Space);
            }
        });
        // This window goes to the step above, not to the script.
        answerer.take_message_windows(false);
        msgboxw window(QStringLiteral("印刷しますか"), static_cast<kanromo::WindowKind>(kind), QStringLiteral("水理計算"));
        kanromo::Answer got = window.ask();
        QCOMPARE(int(got), answer);
        QVERIFY(stayed_open);
        QVERIFY(!window.isVisible());
    }

    void the_prompter_shows_the_window_and_returns_the_answer() {
        ModalAnswerer answerer;
        answerer.answer_prompts(QStringLiteral("n"));
        WindowPrompter prompter(nullptr);
        QCOMPARE(int(prompter.message_window("処理を続行しますか。", kanromo::WindowKind::YesNo, "水理計算")),
                 int(kanromo::Answer::No));
        QCOMPARE(int(prompter.message_window("水理計算を終了します。", kanromo::WindowKind::Ok, "水理計算")),
                 int(kanromo::Answer::Yes));
        QCOMPARE(answerer.prompts().size(), size_t(2));
        QCOMPARE(answerer.prompts()[0].caption, QStringLiteral("水理計算"));
        QCOMPARE(answerer.prompts()[0].text, QStringLiteral("処理を続行しますか。"));
        QCOMPARE(answerer.prompts()[0].right, QStringLiteral("いいえ"));
        QCOMPARE(answerer.prompts()[1].left, QStringLiteral("ＯＫ"));
        QCOMPARE(answerer.prompts()[1].right, QString());
    }
};

QTEST_MAIN(MessageWindowTest)
#include "message_window_test.moc"
