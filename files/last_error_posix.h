#pragma once

#include <cerrno>
#include <system_error>

namespace imgorder::files {

// What the last failed system call set errno to, as this layer reports it.
inline std::error_code lastPosixError() { return {errno, std::generic_category()}; }

}  // namespace imgorder::files
