#pragma once
// The entry of the printing module libkanromo_qtprint.so. The command-line
// program loads the module with dlopen only when a report goes to the
// printer or to a PDF file, so that a run to the text file never loads Qt.
// This header declares the entry without any Qt type.

#include <cstddef>

#include "app/desktop/print/qtprint_api.h"
#include "app/services.h"

namespace kanromo::qtprint {

inline constexpr const char* kModuleFileName = "libkanromo_qtprint.so";
inline constexpr const char* kOpenSymbol = "kanromo_qtprint_open";

using OpenFunction = Printer* (*)(const char* pdf_file, char* why, std::size_t why_size);

}  // namespace kanromo::qtprint

// Opens a report document on the system's default printer (`pdf_file` null
// or empty) or in the PDF file. Creates the Qt application object (offscreen
// unless QT_QPA_PLATFORM says otherwise) when the process has none. Returns
// a printer owned by the caller, or nullptr with the reason in `why` (UTF-8,
// cut to `why_size`).
extern "C" KANROMO_QTPRINT_API kanromo::Printer* kanromo_qtprint_open(const char* pdf_file, char* why,
                                                                      std::size_t why_size);
