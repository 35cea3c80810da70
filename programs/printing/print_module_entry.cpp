/*
 * These are the module's C entry points. Each first makes sure a QGuiApplication exists, creating
 * an offscreen one for a host without Qt, and then opens a report printer or writes the profile
 * PDF. Any failure goes back as UTF-8 text in the caller's buffer.
 */
#include "programs/host/print_module_entry.h"

#include <QGuiApplication>
#include <clocale>
#include <cstring>
#include <string>

#include "programs/printing/font_substitutes.h"
#include "programs/printing/profile_pdf.h"
#include "programs/printing/qt_report_printer.h"
#include "programs/printing/runtime_dir.h"

namespace {

void copy_reason(const QString& reason, char* why, std::size_t why_size) {
    // A null buffer or a zero size gets nothing. Otherwise the text is cut to why_size - 1 bytes
    // and terminated, so a size of 8 takes 7 bytes.
    if (!why || why_size == 0) return;
    QByteArray utf8 = reason.toUtf8();
    std::size_t n = std::min(static_cast<std::size_t>(utf8.size()), why_size - 1);
    std::memcpy(why, utf8.constData(), n);
    why[n] = '\0';
}

// A host without Qt (the command-line program) gets an application object
// here; it lives until the process ends.
bool ensure_gui_application(QString* why) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    // An application object of another kind cannot paint, and Qt allows no second one.
    if (QCoreApplication::instance()) {
        *why = QStringLiteral("Qt のアプリケーションに画面がありません");
        return false;
    }
    // The offscreen platform needs no display; a platform already named in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kanromo::printing::provide_runtime_dir();
    // Qt takes the locale of the environment; the run goes on reading and
    // formatting numbers in the locale it had.
    std::string locale = std::setlocale(LC_ALL, nullptr);
    // These are static because QGuiApplication keeps references to argc and argv for its whole
    // life.
    static int argc = 1;
    static char name[] = "kanromo";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    std::setlocale(LC_ALL, locale.c_str());
    kanromo::printing::install_font_substitutions();
    return true;
}

}  // namespace

extern "C" kanromo::Printer* kanromo_print_module_open(const char* pdf_file, char* why, std::size_t why_size) {
    QString reason;
    if (!ensure_gui_application(&reason)) {
        copy_reason(reason, why, why_size);
        return nullptr;
    }
    QString file = pdf_file ? QString::fromUtf8(pdf_file) : QString();
    std::unique_ptr<kanromo::printing::QtReportPrinter> printer =
        kanromo::printing::QtReportPrinter::open(file, &reason);
    if (!printer) copy_reason(reason, why, why_size);
    // Ownership passes to the C caller; a failed open gives nullptr.
    return printer.release();
}

extern "C" bool kanromo_print_module_draw_profile(const kanromo::profile::Document* document, const char* pdf_file,
                                                  char* why, std::size_t why_size) {
    QString reason;
    if (!ensure_gui_application(&reason) ||
        !kanromo::printing::write_profile_pdf(*document, QString::fromUtf8(pdf_file), &reason)) {
        copy_reason(reason, why, why_size);
        return false;
    }
    return true;
}
