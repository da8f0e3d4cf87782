#pragma once

#include <string>
#include <string_view>

#include "files/folder_entry.h"

namespace imgorder::files {

// UTF-16 names and their WTF-8 native form, both ways without loss: an
// unpaired surrogate takes its own three bytes, so every name Windows can
// hold comes back exactly. Bytes that are no WTF-8 read as U+FFFD.
std::wstring toWide(std::string_view nativeName);
NativeName fromWide(std::wstring_view wide);

}  // namespace imgorder::files
