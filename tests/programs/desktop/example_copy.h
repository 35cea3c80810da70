#pragma once
// Copies of the example data file for the tests, with the output device of
// the control record (field 11: 1 = the text file, else the printer) set as
// a test needs it.

#include <QString>

namespace kanromo::desktop::test {

// Writes the example as `path`; `output_device` < 0 keeps it as it is.
bool copy_example(const QString& path, int output_device = -1);

}  // namespace kanromo::desktop::test
