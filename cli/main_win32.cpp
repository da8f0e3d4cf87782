#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/lister.h"
#include "files/wide_name_win32.h"

namespace {

// The console's output code page before ours, given back however the
// program ends, so the next program in that console prints as it expects.
UINT consoleCodePageBefore = 0;

void restoreConsoleCodePage() {
  if (consoleCodePageBefore != 0) SetConsoleOutputCP(consoleCodePageBefore);
}

BOOL WINAPI restoreOnInterrupt(DWORD) {
  restoreConsoleCodePage();
  return FALSE;  // and end as Windows ends a program interrupted
}

}  // namespace

// Arguments come as UTF-16, so a folder named outside the ANSI code page
// still reaches the lister exactly; the output is UTF-8, as on Linux.
int main() {
  int count = 0;
  wchar_t** wideArgs = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(imgorder::files::fromWide(wideArgs[i]));
  LocalFree(wideArgs);

  // Byte for byte: no "\r" before each "\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  consoleCodePageBefore = GetConsoleOutputCP();
  SetConsoleCtrlHandler(restoreOnInterrupt, TRUE);
  SetConsoleOutputCP(CP_UTF8);
  std::ios::sync_with_stdio(false);
  const int status = imgorder::cli::runLister(args, std::cout, std::cerr);
  std::cout.flush();
  restoreConsoleCodePage();
  return status;
}
