#pragma once
// The About box. A fixed dialog, not modal and not in the task bar: the
// program's icon, title and version, its description, the notice, two rules,
// "OK" (default and cancel button) and the system-information button.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kanromo::desktop {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* title_label() const { return title_label_; }
    QLabel* version_label() const { return version_label_; }
    QLabel* description_label() const { return description_label_; }
    QLabel* disclaimer_label() const { return disclaimer_label_; }
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* system_information_button() const { return system_information_button_; }

    // What the system-information button says here.
    static const char* const kNoSystemInformation;

private slots:
    void show_system_information();

private:
    QLabel* title_label_;
    QLabel* version_label_;
    QLabel* description_label_;
    QLabel* disclaimer_label_;
    QPushButton* ok_button_;
    QPushButton* system_information_button_;
};

}  // namespace kanromo::desktop
