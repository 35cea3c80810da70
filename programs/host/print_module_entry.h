#pragma once
// The entry of the printing module libkanromo_qtprint.so. The command-line
// program loads the module with dlopen only when a report goes to the
// printer or to a PDF file, so that a run to the text file never loads Qt.
// This header declares the entry without any Qt type.

#include <cstddef>

#include "core/model/services.h"
#include "core/profile/drawing.h"

// Symbols of the printing module that its users see; everything else in the
// module stays hidden.
#define KANROMO_PRINT_MODULE_API __attribute__((visibility("default")))

namespace kanromo::print_module {

inline constexpr const char* kModuleFileName = "libkanromo_qtprint.so";
inline constexpr const char* kOpenSymbol = "kanromo_print_module_open";

using OpenFunction = Printer* (*)(const char* pdf_file, char* why, std::size_t why_size);

inline constexpr const char* kDrawProfileSymbol = "kanromo_print_module_draw_profile";

using DrawProfileFunction = bool (*)(const profile::Document* document, const char* pdf_file, char* why,
                                     std::size_t why_size);

}  // namespace kanromo::print_module

// Opens a report document on the system's default printer (`pdf_file` null
// or empty) or in the PDF file. Creates the Qt application object (offscreen
// unless QT_QPA_PLATFORM says otherwise) when the process has none. Returns
// a printer owned by the caller, or nullptr with the reason in `why` (UTF-8,
// cut to `why_size`).
extern "C" KANROMO_PRINT_MODULE_API kanromo::Printer* kanromo_print_module_open(const char* pdf_file, char* why,
                                                                                std::size_t why_size);

// Paints the profile drawings into the PDF file (drawn pages, profile/
// drawing.h), replacing it whole. Creates the Qt application object as
// above. false, with the reason in `why`, when the file cannot be written.
extern "C" KANROMO_PRINT_MODULE_API bool kanromo_print_module_draw_profile(const kanromo::profile::Document* document,
                                                                           const char* pdf_file, char* why,
                                                                           std::size_t why_size);
