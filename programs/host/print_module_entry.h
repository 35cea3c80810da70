#pragma once
// The entry of the printing module libkanromo_qtprint.so. The command-line
// program loads the module with dlopen only when a report goes to the
// printer or to a PDF file, so that a run to the text file never loads Qt.
// This header declares the entry without any Qt type.

#include <cstddef>

#include "core/model/services.h"

// Symbols of the printing module that its users see; everything else in the
// module stays hidden.
#define KANROMO_PRINT_MODULE_API __attribute__((visibility("default")))

namespace kanromo::print_module {

inline constexpr const char* kModuleFileName = "libkanromo_qtprint.so";
inline constexpr const char* kOpenSymbol = "kanromo_print_module_open";

using OpenFunction = Printer* (*)(const char* pdf_file, char* why, std::size_t why_size);

}  // namespace kanromo::print_module

// Opens a report document on the system's default printer (`pdf_file` null
// or empty) or in the PDF file. Creates the Qt application object (offscreen
// unless QT_QPA_PLATFORM says otherwise) when the process has none. Returns
// a printer owned by the caller, or nullptr with the reason in `why` (UTF-8,
// cut to `why_size`).
extern "C" KANROMO_PRINT_MODULE_API kanromo::Printer* kanromo_print_module_open(const char* pdf_file, char* why,
                                                                                std::size_t why_size);
