#pragma once

#include <optional>
#include <string>
#include <vector>

class QCoreApplication;

namespace imgorder::ui {

// Whether Qt has a display to open the window on. Checked before the
// application object exists, since Qt aborts when it cannot connect.
bool displayAvailable(int argc, char** argv);

// Qt's own Chinese texts, for the standard buttons and the folder dialog.
// False when the translation files are not installed.
bool loadQtTranslations(QCoreApplication& app);

// What the command line asks for once Qt has taken its own options out: at
// most one folder to pick at start. The arguments are the exact bytes of argv,
// program name first.
struct StartArguments {
  bool usageError = false;
  std::optional<std::string> folder;
};
StartArguments readStartArguments(const std::vector<std::string>& arguments);

}  // namespace imgorder::ui
