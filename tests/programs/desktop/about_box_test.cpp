// The About box: caption, labels, rules, buttons, and the
// system-information button on a platform without such a tool.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "programs/desktop/about_box.h"
#include "programs/desktop/desktop_app.h"
#include "tests/programs/desktop/modal_answerer.h"

using kanromo::desktop::AboutBox;
using kanromo::desktop::test::ModalAnswerer;

// QtTest runs these private slots in order, with initTestCase once before the others. A slot named
// with _data supplies the rows for the slot of the same name.
class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The application is prepared once, before any AboutBox is built.
    void initTestCase() { kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp)); }

    // The caption, button texts and object names are compared exactly as stored, half-width
    // katakana included.
    void texts() {
        AboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(box.windowTitle(), QStringLiteral("kanromoのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(box.title_label()->text(), QStringLiteral("kanromo"));
        QCOMPARE(box.version_label()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.0.0"));
        QCOMPARE(box.description_label()->text(),
                 QStringLiteral(
                     "新規計画設計から、人口の増減による流量及び管口径の変更まで一人で短時間に資料作成ができます。"));
        QCOMPARE(box.disclaimer_label()->text(), QStringLiteral("警告: ..."));
        QCOMPARE(box.ok_button()->text(), QStringLiteral("OK"));
        QCOMPARE(box.system_information_button()->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
        QCOMPARE(box.title_label()->objectName(), QStringLiteral("lblTitle"));
        QCOMPARE(box.version_label()->objectName(), QStringLiteral("lblVersion"));
        QCOMPARE(box.ok_button()->objectName(), QStringLiteral("cmdOK"));
        QCOMPARE(box.system_information_button()->objectName(), QStringLiteral("cmdSysInfo"));
    }

    // The window type must be Dialog, without minimize or maximize hints. After it is shown, equal
    // minimum and maximum sizes mean a fixed size. Exactly two QFrame children must be horizontal
    // lines, and at least one label must carry a pixmap.
    void a_fixed_dialog_with_icon_and_two_rules() {
        AboutBox box;
        QVERIFY(!box.isModal());
        Qt::WindowFlags flags = box.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        int rules = 0;
        for (QFrame* f : box.findChildren<QFrame*>()) rules += f->frameShape() == QFrame::HLine ? 1 : 0;
        QCOMPARE(rules, 2);
        bool icon = false;
        for (QLabel* l : box.findChildren<QLabel*>()) icon = icon || !l->pixmap().isNull();
        QVERIFY(icon);
    }

    // The columns are declared as int because QFETCH reads each row back by type: a key, and the
    // QDialog result it must produce.
    void ok_is_default_and_cancel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void ok_is_default_and_cancel() {
        QFETCH(int, key);
        QFETCH(int, result);
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.ok_button()->isDefault());
        // Set apart from both results, so that the key must set one.
        box.setResult(-1);
        QTest::keyClick(&box, Qt::Key(key));
        // Either key must close the box as well as set its result.
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), result);
    }

    void system_information_is_not_available_here() {
        AboutBox box;
        box.show();
        ModalAnswerer answerer;
        QString text;
        QString button;
        // The callback gets the modal widget that opens. It records the message text and the label
        // of its only button, then clicks that button so the modal message returns.
        answerer.then([&](QWidget* w) {
            auto* message = qobject_cast<QMessageBox*>(w);
            QVERIFY(message);
            text = message->text();
            QCOMPARE(message->buttons().size(), 1);
            button = message->buttons().first()->text();
            message->buttons().first()->click();
        });
        box.system_information_button()->click();
        QCOMPARE(text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
        // The '&' mnemonic marker is removed before comparing, so only the visible label counts.
        // The About box itself must still be shown after the message closes.
        QCOMPARE(button.remove(QLatin1Char('&')), QStringLiteral("OK"));
        QVERIFY(box.isVisible());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
