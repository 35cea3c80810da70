#pragma once
// What the desktop program sets up once its application object exists:
// names and version, the stand-in fonts, the numeric locale of the engine,
// the program's icon and Japanese texts in Qt's own dialogs.

class QApplication;

namespace kanromo::desktop {

// The application title (a short name of the program).
inline constexpr const char* kApplicationTitle = "kanromo";

void prepare_application(QApplication& app);

}  // namespace kanromo::desktop
