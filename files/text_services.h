#pragma once

#include <string>

namespace imgorder::files {

// Opens what the name conversions need. Empty when all is well; otherwise
// what is missing, for the program to say at start instead of mangling names
// later.
std::string textServicesProblem();

}  // namespace imgorder::files
