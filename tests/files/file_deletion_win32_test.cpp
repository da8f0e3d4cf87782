/*
 * Tests deleteListedEntry on Windows with listings from listImgFiles: each entry goes by itself
 * among non-ASCII names, a read-only file is refused and stays, indexes outside the listing give
 * notListed, and a name or folder changed after the listing keeps what is there. Names a parsed
 * path would read as another folder or a device go as themselves. Under Wine, names holding a
 * backslash are refused, and a re-created file is caught even when it reuses the file index.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "files/file_deletion.h"
#include "files/windows_error_win32.h"
#include "tests/support/listed_index.h"
#include "tests/support/temp_folder_win32.h"
#include "tests/support/wine_host_win32.h"

namespace imgorder::files {
namespace {

class FileDeletionTest : public testing::TempFolder {};
using testing::listedIndex;

// Looks for an exact byte match of the name.
bool listed(const FolderListing& listing, const std::string& name) {
  for (const FolderEntryView entry : listing.entries)
    if (entry.name == name) return true;
  return false;
}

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
  // Unlike POSIX, a read-only file here makes deletion return an error and the file stays.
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
    // Cases with an empty expected error only require that some error comes back.
    std::error_code expected;  // empty: any failure
    const char* survivor;      // what must still be there
  };
  const Case cases[] = {
      {"file gone", [](const TempFolder& t) { t.rename("a.img", "kept.bin"); }, {}, "kept.bin"},
      {"another file under the name",
       [](const TempFolder& t) {
         t.rename("a.img", "kept.bin");
         // A different file under the listed name gives entryReplaced and stays.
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
    // A fresh temp folder for each case, set up by hand inside the one test.
    TearDown();
    SetUp();
  }
}

TEST_F(FileDeletionTest, AFolderSwappedInUnderTheListedPathIsNotTouched) {
  makeFolder("pick");
  touch("pick\\a.img");
  const FolderListing listing = listImgFiles(path("pick"));
  // The listed folder now lives under moved, and a new pick with its own a.img takes its name:
  // both files stay.
  rename("pick", "moved");
  makeFolder("pick");
  touch("pick\\a.img");
  EXPECT_EQ(deleteListedEntry(listing, 0), DeletionError::entryReplaced);
  EXPECT_TRUE(exists("pick\\a.img"));
  EXPECT_TRUE(exists("moved\\a.img"));
}

TEST_F(FileDeletionTest, NamesWindowsPathsWouldReadOtherwiseGoThemselves) {
  // As paths these would be the folder "dir" and the devices NUL, CON, COM1.
  makeFolder("dir");
  touch("dir\\in_dir.img");
  makeFolder("dir.");
  const std::string names[] = {"NUL.img", "CON.img", "COM1.img", "x.img"};
  for (const std::string& name : names) touch("dir.\\" + name);

  // The listing is of "dir."; dir\in_dir.img surviving shows nothing in "dir" was reached.
  const FolderListing listing = listImgFiles(path("dir."));
  ASSERT_EQ(listing.entries.size(), std::size(names));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(deleteListedEntry(listing, listedIndex(listing, name)));
    EXPECT_FALSE(exists("dir.\\" + name));
  }
  EXPECT_TRUE(exists("dir\\in_dir.img"));
}

TEST_F(FileDeletionTest, ANameHoldingABackslashDeletesNothing) {
  // An empty host path means no Wine host, where such names cannot be made.
  if (testing::hostPath(root()).empty()) GTEST_SKIP() << "only Wine lets a name hold a backslash";
  // Each odd name is a hard link of a file elsewhere, which a re-parsed path
  // would reach with the very identity that was listed.
  makeFolder("pick");
  makeFolder("pick\\a");
  touch("pick\\a\\b.img");
  touch("v.img");
  // Runs on the host shell, making two hard links whose names hold a backslash, one of them
  // starting with "..".
  testing::runOnHost(root(), "ln pick/a/b.img 'pick/a\\b.img' && ln v.img 'pick/..\\v.img'");
  const FolderListing listing = listImgFiles(path("pick"));
  for (const std::string name : {"a\\b.img", "..\\v.img"}) {
    SCOPED_TRACE(name);
    // Each is refused as ERROR_INVALID_NAME and is still listed afterwards, and the files behind
    // it stay.
    EXPECT_EQ(deleteListedEntry(listing, listedIndex(listing, name)), windowsError(ERROR_INVALID_NAME));
    EXPECT_TRUE(listed(listImgFiles(path("pick")), name));
  }
  EXPECT_TRUE(exists("pick\\a\\b.img"));
  EXPECT_TRUE(exists("v.img"));
  testing::runOnHost(root(), "rm 'pick/a\\b.img' 'pick/..\\v.img'");
}

TEST_F(FileDeletionTest, AFileReCreatedUnderTheNameStays) {
  // The host file system mostly hands the freed file index (under Wine, the
  // inode) straight to the new file; it is re-created until it does, where
  // only the creation time tells the two apart.
  touch("a.img");
  touch("b.img");
  const FolderListing listing = listImgFiles(root());
  const EntryIdentity listedA = listing.entries[listedIndex(listing, "a.img")].identity;
  bool reused = false;
  // Up to 20 tries, stopping once the new a.img has the listed file index; the test expects the
  // same result either way and only prints which occurred.
  for (int attempt = 0; attempt < 20 && !reused; ++attempt) {
    ASSERT_TRUE(DeleteFileW(exact(path("a.img")).c_str()));
    Sleep(20);  // a creation time of its own, even on a coarse clock
    touch("a.img");
    const FolderListing again = listImgFiles(root());
    reused = again.entries[listedIndex(again, "a.img")].identity.file == listedA.file;
  }
  std::cout << "file index " << (reused ? "reused" : "never reused") << "\n";
  // The old listing's a.img is refused as entryReplaced even if the index was reused, while b.img,
  // unchanged, still deletes.
  EXPECT_EQ(deleteListedEntry(listing, listedIndex(listing, "a.img")), DeletionError::entryReplaced);
  EXPECT_TRUE(exists("a.img"));
  EXPECT_FALSE(deleteListedEntry(listing, listedIndex(listing, "b.img")));
}

}  // namespace
}  // namespace imgorder::files
