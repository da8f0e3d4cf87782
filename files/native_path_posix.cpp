#include "files/native_path.h"

namespace imgorder::files {

NativeName withTrailingSeparator(NativeName folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace imgorder::files
