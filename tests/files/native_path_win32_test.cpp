/*
 * Checks folderToPick on a folder whose non-ASCII name holds a space: the folder, the folder with
 * a trailing separator, and a file inside it all give the folder's exact path, a missing folder is
 * returned as given, and an empty path gives no result.
 */
#include "files/native_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/temp_folder_win32.h"

namespace imgorder::files {
namespace {

using FolderToPickTest = testing::TempFolder;

TEST_F(FolderToPickTest, AFileStandsForItsFolderAndNamesStayExact) {
  makeFolder("外套 mods");
  touch("外套 mods\\cap0001a.img");
  const std::string folder = path("外套 mods");
  struct Case {
    const char* name;
    std::string given;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"folder", folder, folder},
      {"folder with its separator", folder + "\\", folder},
      {"file inside it", folder + "\\cap0001a.img", folder},
      {"missing folder", path("missing"), path("missing")},
      {"empty path", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(folderToPick(c.given), c.expected) << c.name;
}

}  // namespace
}  // namespace imgorder::files
