#pragma once
// The main window: the caption strip above the run log, and the menus from
// which the user chooses the data file, starts the calculation, ends the
// program and opens the About box. It closes only through File > "管路網終了";
// after a calculation the program ends.

#include <QMainWindow>
#include <QPointer>
#include <string>

#include "core/model/services.h"

class QAction;
class QLabel;
class QMenu;

namespace kanromo::desktop {

class AboutBox;
class DataFileDialog;
class RunLogWidget;

class MainWindow : public QMainWindow, public EventPump {
    Q_OBJECT
public:
    // `printers` serves the reports that go to the printer.
    explicit MainWindow(PrinterProvider* printers, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The data file of the next calculation, as if chosen with
    // "ファイルを開く": the file given on the command line (a data file
    // opened from the desktop's file manager). Its folder becomes the
    // working directory, where the report file is written.
    void use_data_file(const QString& path);

    // Told of every computed case of the calculation (the profile drawings
    // asked for on the command line); none by default.
    void set_case_observer(CaseObserver* observer) { case_observer_ = observer; }
    // With true, every message window of the run is shown and answered はい
    // at once (kanromo-gui --yes).
    void answer_every_prompt_yes(bool yes) { answer_yes_ = yes; }

    // The data file of the next calculation (UTF-8 path).
    const std::string& input_file_name() const { return input_file_name_; }

    // One pass of the window's pending events (repainting only: the menus do
    // not respond while a calculation runs).
    void process_events() override;

    // The strip above the run log: "実行状況", then the chosen data file.
    QLabel* caption_strip() const { return caption_strip_; }
    RunLogWidget* run_log() const { return run_log_; }
    // The line below the run log: where the report goes, once its channel
    // is open (not part of the run log).
    QLabel* status_line() const { return status_line_; }

    // The menus "ファイル", "実行" and "ヘルプ".
    QMenu* file_menu() const { return file_menu_; }
    QMenu* run_menu() const { return run_menu_; }
    QMenu* help_menu() const { return help_menu_; }
    // Their items: "ファイルを開く", "プリンタ設定" (hidden and disabled),
    // "管路網終了", "計算開始" and "バージョン情報".
    QAction* open_action() const { return open_action_; }
    QAction* printer_setup_action() const { return printer_setup_action_; }
    QAction* exit_action() const { return exit_action_; }
    QAction* start_action() const { return start_action_; }
    QAction* about_action() const { return about_action_; }

signals:
    // The program ends with this exit code.
    void program_ended(int exit_code);

protected:
    void closeEvent(QCloseEvent* event) override;

public slots:
    // 実行 > "計算開始" (F5).
    void start_calculation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void choose_data_file();
    void exit_program();
    void show_about_box();

private:
    void build_menus();
    void end_program(int code);

    QLabel* caption_strip_;
    RunLogWidget* run_log_;
    QLabel* status_line_;
    DataFileDialog* data_file_dialog_;
    QMenu* file_menu_;
    QMenu* run_menu_;
    QMenu* help_menu_;
    QAction* open_action_;
    QAction* printer_setup_action_;
    QAction* exit_action_;
    QAction* start_action_;
    QAction* about_action_;

    PrinterProvider* printers_;
    CaseObserver* case_observer_ = nullptr;
    std::string input_file_name_ = "KGA.DAT";
    QPointer<AboutBox> about_box_;
    bool running_ = false;
    bool answer_yes_ = false;
    bool ending_ = false;
};

}  // namespace kanromo::desktop
