/*
 * Only the program name asks for nothing; one path more picks its folder through folderToPick;
 * more arguments are a usage error.
 */
#include "ui/commands/start_arguments.h"

#include "files/native_path.h"

namespace imgorder::ui {

StartArguments readStartArguments(const std::vector<files::NativeName>& arguments) {
  if (arguments.size() > 2) return {true, {}};
  if (arguments.size() < 2) return {};
  return {false, files::folderToPick(arguments[1])};
}

}  // namespace imgorder::ui
