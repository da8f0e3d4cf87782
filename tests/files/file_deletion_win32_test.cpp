#include <gtest/gtest.h>

#include <string>

#include "files/file_deletion.h"
#include "tests/support/listed_index.h"
#include "tests/support/temp_folder_win32.h"

namespace imgorder::files {
namespace {

class FileDeletionTest : public testing::TempFolder {};
using testing::listedIndex;

TEST_F(FileDeletionTest, RemovesExactlyTheChosenEntryWhateverItsName) {
  const std::string stored[] = {"a.img", "A1.img", "\xEA\xB0\x80.img", "\xE6\x97\xB6.img"};  // 가, 时
  for (const std::string& name : stored) touch(name);
  const FolderListing listing = listImgFiles(root());
  for (std::size_t deleted = 0; deleted < std::size(stored); ++deleted) {
    SCOPED_TRACE(stored[deleted]);
    EXPECT_FALSE(deleteListedEntry(listing, listedIndex(listing, stored[deleted])));
    for (std::size_t i = 0; i < std::size(stored); ++i) EXPECT_EQ(exists(stored[i]), i > deleted) << stored[i];
  }
}

TEST_F(FileDeletionTest, ReadOnlyFileRefusesAndStays) {
  touch("r.img", FILE_ATTRIBUTE_READONLY);
  const FolderListing listing = listImgFiles(root());
  EXPECT_TRUE(deleteListedEntry(listing, listedIndex(listing, "r.img")));
  EXPECT_TRUE(exists("r.img"));
}

TEST_F(FileDeletionTest, NothingOutsideTheListingGoes) {
  touch("a.img");
  const FolderListing listing = listImgFiles(root());
  EXPECT_EQ(deleteListedEntry(listing, 1), DeletionError::notListed);
  EXPECT_EQ(deleteListedEntry(FolderListing{}, 0), DeletionError::notListed);
  EXPECT_TRUE(exists("a.img"));
}

TEST_F(FileDeletionTest, ChangesAfterTheListingDeleteNothing) {
  struct Case {
    const char* name;
    void (*change)(const TempFolder&);
    std::error_code expected;  // empty: any failure
    const char* survivor;      // what must still be there
  };
  const Case cases[] = {
      {"file gone", [](const TempFolder& t) { t.rename("a.img", "kept.bin"); }, {}, "kept.bin"},
      {"another file under the name",
       [](const TempFolder& t) {
         t.rename("a.img", "kept.bin");
         t.rename("other.bin", "a.img");
       },
       DeletionError::entryReplaced, "a.img"},
      {"a folder under the name",
       [](const TempFolder& t) {
         t.rename("a.img", "kept.bin");
         t.makeFolder("a.img");
       },
       std::make_error_code(std::errc::is_a_directory), "a.img"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {  // the listing holds the folder open until it goes
      touch("a.img");
      touch("other.bin");
      const FolderListing listing = listImgFiles(root());
      c.change(*this);
      const std::error_code result = deleteListedEntry(listing, listedIndex(listing, "a.img"));
      EXPECT_TRUE(result);
      if (c.expected) {
        EXPECT_EQ(result, c.expected);
      }
      EXPECT_TRUE(exists(c.survivor));
    }
    TearDown();
    SetUp();
  }
}

TEST_F(FileDeletionTest, AFolderSwappedInUnderTheListedPathIsNotTouched) {
  makeFolder("pick");
  touch("pick\\a.img");
  const FolderListing listing = listImgFiles(path("pick"));
  rename("pick", "moved");
  makeFolder("pick");
  touch("pick\\a.img");
  EXPECT_EQ(deleteListedEntry(listing, 0), DeletionError::entryReplaced);
  EXPECT_TRUE(exists("pick\\a.img"));
  EXPECT_TRUE(exists("moved\\a.img"));
}

}  // namespace
}  // namespace imgorder::files
