#include <unicode/uloc.h>

#include "tests/support/chinese_locale.h"

namespace imgorder::testing {

bool pinChineseLocale() {
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("zh_CN", &status);
  return U_SUCCESS(status);
}

}  // namespace imgorder::testing
