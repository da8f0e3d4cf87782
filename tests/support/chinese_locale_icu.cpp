#include <unicode/uloc.h>

#include <cstdlib>

#include "tests/support/chinese_locale.h"

namespace imgorder::testing {

bool pinChineseLocale() {
  // Collation follows the environment, as the C library resolves LC_COLLATE.
  if (setenv("LC_ALL", "zh_CN.UTF-8", 1) != 0) return false;
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("zh_CN", &status);
  return U_SUCCESS(status);
}

}  // namespace imgorder::testing
