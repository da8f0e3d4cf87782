#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace imgorder {

// Every digit becomes "*", then `passCount` collapse passes each turn the
// longest star runs present (seven at most) into "_".
std::string deriveNameKey(std::string_view name, std::int32_t passCount);

// The name key after as many passes as it takes to leave no "*": what the
// scan uses, so that a file's key does not depend on where it is listed.
std::string deriveFullNameKey(std::string_view name);
// The same into `key` (its old content replaced), in one walk over the name
// and without allocating once `key` has room: the pick's hot loop.
void writeFullNameKey(std::string_view name, std::string& key);

}  // namespace imgorder
