// The About box `frmAbout`: caption, labels, rules, buttons, and the
// system-information button on a platform without such a tool.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/about_box.h"
#include "tests/programs/desktop/modal_answerer.h"

using kanromo::desktop::frmAbout;
using kanromo::desktop::test::ModalAnswerer;

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kanromo::desktop::prepare_application(*qobject_cast<QApplication*>(qApp)); }

    void texts() {
        frmAbout box;
        QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(box.windowTitle(), QStringLiteral("kanromoのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(box.lblTitle->text(), QStringLiteral("kanromo"));
        QCOMPARE(box.lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.0.0"));
        QCOMPARE(box.lblDescription->text(),
                 QStringLiteral("新規計画設計から、人口の増減による流量及び管口径の変更まで一人で短時間に資料作成ができます。"));
        QCOMPARE(box.lblDisclaimer->text(), QStringLiteral("警告: ..."));
        QCOMPARE(box.cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(box.cmdSysInfo->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
        QCOMPARE(box.lblTitle->objectName(), QStringLiteral("lblTitle"));
        QCOMPARE(box.lblVersion->objectName(), QStringLiteral("lblVersion"));
        QCOMPARE(box.cmdOK->objectName(), QStringLiteral("cmdOK"));
        QCOMPARE(box.cmdSysInfo->objectName(), QStringLiteral("cmdSysInfo"));
    }

    void a_fixed_dialog_with_icon_and_two_rules() {
        frmAbout box;
        QVERIFY(!box.isModal());
        Qt::WindowFlags flags = box.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        int rules = 0;
        for (QFrame* f : box.findChildren<QFrame*>())
            rules += f->frameShape() == QFrame::HLine ? 1 : 0;
        QCOMPARE(rules, 2);
        bool icon = false;
        for (QLabel* l : box.findChildren<QLabel*>()) icon = icon || !l->pixmap().isNull();
        QVERIFY(icon);
    }

    void ok_is_default_and_cancel_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void ok_is_default_and_cancel() {
        QFETCH(int, key);
        frmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.cmdOK->isDefault());
        QTest::keyClick(&box, Qt::Key(key));
        QVERIFY(!box.isVisible());
    }

    void system_information_is_not_available_here() {
        frmAbout box;
        box.show();
        ModalAnswerer answerer;
        QString text;
        QString button;
        answerer.then([&](QWidget* w) {
            auto* message = qobject_cast<QMessageBox*>(w);
            QVERIFY(message);
            text = message->text();
            QCOMPARE(message->buttons().size(), 1);
            button = message->buttons().first()->text();
            message->buttons().first()->click();
        });
        box.cmdSysInfo->click();
        QCOMPARE(text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
        QCOMPARE(button.remove(QLatin1Char('&')), QStringLiteral("OK"));
        QVERIFY(box.isVisible());
    }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
