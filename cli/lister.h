#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace imgorder::cli {

// Exit statuses of the lister.
inline constexpr int kListed = 0;
inline constexpr int kNoImgFiles = 1;
inline constexpr int kCannotList = 2;  // bad usage or an unreadable folder

// Runs one whole pick of the folder named in `args` (the arguments after the
// program name) and prints the merge order. Never writes to the disk.
int runLister(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace imgorder::cli
