// kanromo-gui [--yes] [DATAFILE]: the desktop program. It shows the main
// window and waits for the menus; a calculation is the last thing it does.
// Given a data file it starts that calculation at once, and with --yes it
// answers every message window はい (each is still shown): for
// demonstrations and scripted checks.

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/main_window.h"
#include "programs/desktop/profile_drawing.h"
#include "programs/printing/qt_printer_provider.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kanromo::desktop::prepare_application(app);
    QStringList arguments = QCoreApplication::arguments();
    kanromo::desktop::ProfileDrawing profile;
    if (!profile.take_options(arguments)) return 3;
    bool yes = false;
    QString data_file;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--yes")) {
            yes = true;
        } else if (arguments[i].startsWith(QLatin1Char('-')) || !data_file.isEmpty()) {
            std::fprintf(stderr, "usage: kanromo-gui [--yes] [--profile FILE.pdf [--min-head M]] [DATAFILE]\n");
            return 3;
        } else {
            data_file = arguments[i];
        }
    }
    kanromo::printing::QtPrinterProvider printers;
    kanromo::desktop::MainWindow window(&printers);
    window.set_case_observer(profile.observer());
    QObject::connect(&window, &kanromo::desktop::MainWindow::program_ended, &app,
                     [](int exit_code) { QCoreApplication::exit(exit_code); });
    // Maximised; also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.answer_every_prompt_yes(yes);
    // A data file named on the command line (the desktop entry passes the
    // file opened from the file manager) is chosen as with "ファイルを開く"
    // and its calculation starts once the window is up.
    if (!data_file.isEmpty()) {
        window.use_data_file(QFileInfo(data_file).absoluteFilePath());
        QTimer::singleShot(0, &window, &kanromo::desktop::MainWindow::start_calculation);
    }
    return profile.finish(app.exec());
}
