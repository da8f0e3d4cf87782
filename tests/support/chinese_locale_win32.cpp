/*
 * On Windows, only checks the code page and user locale; it never sets them.
 */
#include <windows.h>

#include "tests/support/chinese_locale.h"

namespace imgorder::testing {

bool pinChineseLocale() {
  return GetACP() == 936 &&
         GetUserDefaultLCID() == MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
}

}  // namespace imgorder::testing
