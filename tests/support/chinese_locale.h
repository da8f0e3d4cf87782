#pragma once

namespace imgorder::testing {

// Makes text comparison follow a Chinese (zh_CN) locale, as the tool's users
// have; false when that cannot be done. Windows takes it from the user's
// settings (the Wine wrapper sets them), so there it is only checked.
bool pinChineseLocale();

}  // namespace imgorder::testing
