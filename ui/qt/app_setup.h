#pragma once

class QCoreApplication;

namespace imgorder::ui {

// Whether Qt has a display to open the window on. Checked before the
// application object exists, since Qt aborts when it cannot connect.
bool displayAvailable(int argc, char** argv);

// Qt's own Chinese texts, for the standard buttons and the folder dialog.
// False when the translation files are not installed.
bool loadQtTranslations(QCoreApplication& app);

}  // namespace imgorder::ui
