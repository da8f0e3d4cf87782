/*
 * Builds the empty work table, its three columns titled by index, and the two-column layer table.
 */
#include "engine/tables.h"

namespace imgorder {

TextTable makeWorkTable() { return TextTable({"0", "1", "2"}); }

TextTable makeLayerTable() {
  // 文件核对名字, 拼合权限等级
  return TextTable(
      {"\xCE\xC4\xBC\xFE\xBA\xCB\xB6\xD4\xC3\xFB\xD7\xD6", "\xC6\xB4\xBA\xCF\xC8\xA8\xCF\xDE\xB5\xC8\xBC\xB6"});
}

}  // namespace imgorder
