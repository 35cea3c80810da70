#pragma once
// `mesoutfrm`: the main window. The caption strip `Label1`, the run log
// `linelst` and the menus from which the user chooses the data file, starts
// the calculation, ends the program and opens the About box. It closes only
// through File > "管路網終了"; after a calculation the program ends.

#include <QMainWindow>
#include <QPointer>
#include <string>

#include "core/model/services.h"

class QAction;
class QLabel;
class QMenu;

namespace kanromo::desktop {

class DataFileDialog;
class RunLogList;
class frmAbout;

class mesoutfrm : public QMainWindow, public EventPump {
    Q_OBJECT
public:
    // `printers` serves the reports that go to the printer.
    explicit mesoutfrm(PrinterProvider* printers, QWidget* parent = nullptr);
    ~mesoutfrm() override;

    // The data file of the next calculation (UTF-8 path).
    const std::string& input_file_name() const { return input_file_name_; }

    // One pass of the window's pending events (repainting only: the menus do
    // not respond while a calculation runs).
    void process_events() override;

    QLabel* Label1;
    RunLogList* linelst;
    DataFileDialog* CommonDialog1;
    QMenu* fmenu;
    QMenu* emenu;
    QMenu* hmenu;
    QAction* fmenu_open;
    QAction* fmenu_prset;
    QAction* fmenu_exit;
    QAction* emenu_start;
    QAction* hmenu_ver;

signals:
    // The program ends with this exit code.
    void program_ended(int exit_code);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void fmenu_open_Click();
    void fmenu_exit_Click();
    void emenu_start_Click();
    void hmenu_ver_Click();

private:
    void build_menus();
    void end_program(int code);

    PrinterProvider* printers_;
    std::string input_file_name_ = "KGA.DAT";
    QPointer<frmAbout> about_;
    bool running_ = false;
    bool ending_ = false;
};

}  // namespace kanromo::desktop
