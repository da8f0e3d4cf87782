/*
 * Qt start-up helpers: a guess at whether a display exists, the install of Qt's Chinese
 * translation, and a reading of the command line on argv's raw bytes that matches the native-name
 * version.
 */
#include "ui/qt/app_setup.h"

#include <cstring>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "files/native_path.h"

namespace imgorder::ui {

bool displayAvailable(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // An explicit platform option counts as a display, whatever the environment holds.
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return true;
    }
  }
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool loadQtTranslations(QCoreApplication& app) {
  // Parented to the application, which deletes it later; if the load fails it is deleted here at
  // once.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

StartArguments readStartArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() > 2) return {true, {}};
  if (arguments.size() < 2) return {};
  return {false, files::folderToPick(arguments[1])};
}

}  // namespace imgorder::ui
