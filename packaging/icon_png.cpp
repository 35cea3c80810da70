// kanromo_icon_png SIZE FILE [SIZE FILE...]: writes the program's icon, as
// the desktop program draws it, to PNG files of the given sizes. The build
// makes the icon theme's files of the menu entry with it.

#include <QGuiApplication>
#include <QPixmap>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "programs/desktop/app_icon.h"

namespace {

// Qt's messages go to standard error, but for the note that a build
// machine has no runtime folder for the session (nothing is shown here).
void print_message(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("使い方: kanromo_icon_png 大きさ ファイル [大きさ ファイル...]\n", stderr);
        return 3;
    }
    // No window is shown: drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(print_message);
    QGuiApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "kanromo_icon_png: 大きさが正しくありません: %s\n", argv[i]);
            return 3;
        }
        if (!kanromo::desktop::program_icon_pixmap(size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "kanromo_icon_png: %s を書けません\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
