#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/lister.h"

int main(int argc, char* argv[]) {
  // A reader that stops early gives the documented status, not a death by
  // signal; the lister stays quiet about it.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = imgorder::cli::runLister(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
