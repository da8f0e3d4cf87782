#pragma once

#include <optional>
#include <string>

class QString;

namespace imgorder::ui {

// The exact bytes of a path that Qt has decoded; none when the decoding lost
// something: a name with bytes that are not UTF-8 would come back as the name
// of another entry.
std::optional<std::string> exactNativePath(const QString& path);

}  // namespace imgorder::ui
