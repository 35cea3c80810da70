// kanromo-gui: the desktop program. It shows the main window and waits for
// the menus; a calculation is the last thing it does.

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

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
    kanromo::printing::QtPrinterProvider printers;
    kanromo::desktop::MainWindow window(&printers);
    window.set_case_observer(profile.observer());
    QObject::connect(&window, &kanromo::desktop::MainWindow::program_ended, &app,
                     [](int exit_code) { QCoreApplication::exit(exit_code); });
    // Maximised; also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // A data file named on the command line (the desktop entry passes the
    // file opened from the file manager) is chosen as with "ファイルを開く".
    if (arguments.size() > 1 && !arguments[1].startsWith(QLatin1Char('-')))
        window.use_data_file(QFileInfo(arguments[1]).absoluteFilePath());
    return profile.finish(app.exec());
}
