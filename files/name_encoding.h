#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace imgorder::files {

// File names on disk are bytes in the locale's encoding (UTF-8); the engine
// works on code page 936 texts, with GB18030's four-byte forms for characters
// outside GBK, so every valid name survives the round trip.

// The engine text of a file-system name. Bytes that are not valid UTF-8 become
// U+FFFD (replacement characters); `lossless` tells whether that happened.
std::string toEngineText(std::string_view fileSystemName, bool* lossless = nullptr);

// The file-system (UTF-8) form of an engine text; nullopt when it is not valid
// GB18030.
std::optional<std::string> toFileSystemName(std::string_view engineText);

// Same as toFileSystemName, but invalid bytes become U+FFFD: for showing.
std::string toDisplayText(std::string_view engineText);

}  // namespace imgorder::files
