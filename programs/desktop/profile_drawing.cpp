/*
 * Splits the profile options off the command line, and after the event loop ends turns the
 * collected cases into a PDF. take_options must run before observer() is passed on, since request_
 * decides whether results_ is offered at all.
 */
#include "programs/desktop/profile_drawing.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/profile/profile_document.h"
#include "programs/printing/profile_pdf.h"

namespace kanromo::desktop {

bool ProfileDrawing::take_options(QStringList& arguments) {
    std::vector<std::string> texts;
    for (const QString& a : arguments) texts.push_back(a.toStdString());
    std::vector<char*> argv;
    // The char pointers point into texts, which must outlive argv.
    for (std::string& t : texts) argv.push_back(t.data());
    const int argc = static_cast<int>(argv.size());
    QStringList rest;
    std::string fault;
    for (int i = 0; i < argc; ++i) {
        // Index 0, the program's name, is always kept. A taken option stays out of rest, and a
        // fault ends the loop.
        if (i > 0 && host::take_profile_option(argc, argv.data(), i, request_, fault)) {
            if (fault.empty()) continue;
            break;
        }
        rest.append(arguments[i]);
    }
    // The whole request is checked once all the options are read.
    if (fault.empty()) fault = host::profile_request_fault(request_);
    if (!fault.empty()) {
        std::fprintf(stderr, "kanromo-gui: %s\n", fault.c_str());
        return false;
    }
    arguments = rest;
    return true;
}

int ProfileDrawing::finish(int exit_code) {
    // Without a request, or after a run that did not end with 0, the exit code passes through
    // unchanged.
    if (!request_.wanted() || exit_code != 0) return exit_code;
    profile::Document document = profile::profile_document(results_.results(), request_.min_head);
    QString why;
    if (printing::write_profile_pdf(document, QString::fromStdString(request_.pdf_file), &why)) return 0;
    std::fprintf(stderr, "kanromo-gui: %s\n", why.toUtf8().constData());
    return 1;
}

}  // namespace kanromo::desktop
