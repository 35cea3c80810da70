#pragma once
// The profile drawings painted with Qt into a PDF file, one sheet per page
// of the document, every primitive at its place in millimetres.

#include <QString>

#include "core/profile/drawing.h"
#include "programs/host/print_module_entry.h"

namespace kanromo::printing {

// Writes the document to `pdf_file`, which it replaces whole when every
// page has been painted and written (file_replacement.h). false, with the
// reason in `why`, when that fails; the previous file then stays as it was.
// Needs a QGuiApplication.
KANROMO_PRINT_MODULE_API bool write_profile_pdf(const profile::Document& document, const QString& pdf_file,
                                                QString* why);

}  // namespace kanromo::printing
