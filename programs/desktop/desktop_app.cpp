#include "programs/desktop/desktop_app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

#include "programs/desktop/app_icon.h"
#include "programs/printing/font_substitutes.h"

namespace kanromo::desktop {

void prepare_application(QApplication& app) {
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(KANROMO_VERSION));
    printing::install_font_substitutions();
    // Qt takes the locale of the environment; the engine reads and writes
    // numbers with a decimal point whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    app.setWindowIcon(program_icon());
    // Qt's own dialogs (the file dialog) speak the program's language.
    auto* qt_texts = new QTranslator(&app);
    if (qt_texts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt_texts);
}

}  // namespace kanromo::desktop
