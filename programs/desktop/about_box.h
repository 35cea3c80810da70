#pragma once
// `frmAbout`: the About box. A fixed dialog, not modal and not in the task
// bar: the program's icon, title and version, its description, the notice,
// two rules, "OK" (default and cancel button) and the system-information
// button.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kanromo::desktop {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    static const char* const kNoSystemInfo;

private slots:
    void cmdSysInfo_Click();
};

}  // namespace kanromo::desktop
