/*
 * Splits a command line by the shell's rules into native names.
 */
#include "ui/win32/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include "files/wide_name_win32.h"

namespace imgorder::win32 {

std::vector<files::NativeName> commandLineArguments(const wchar_t* commandLine) {
  std::vector<files::NativeName> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(commandLine, &count);
  // A failed split yields no arguments at all, not even the program name.
  if (!split) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(files::fromWide(split[i]));
  LocalFree(split);
  return arguments;
}

}  // namespace imgorder::win32
