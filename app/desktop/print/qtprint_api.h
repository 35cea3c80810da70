#pragma once
// Symbols of the printing module (libkanromo_qtprint.so) that its users see;
// everything else in the module stays hidden.

#define KANROMO_QTPRINT_API __attribute__((visibility("default")))
