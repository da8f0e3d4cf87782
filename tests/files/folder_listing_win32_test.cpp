/*
 * Windows tests that run listImgFiles on the TempFolder fixture's folder, fill it through touch
 * and makeFolder, and read back the FolderListing. They check which entries count (plain files
 * whose names end in .img in any case) and that they come in the directory search's own order.
 * They check that each entry carries its exact name, its code page 936 engine text and a distinct
 * identity. They also check the error, opened and abandoned flags for empty, missing and
 * non-folder paths, and that a progress callback runs between reads and can abandon the listing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/folder_listing.h"
#include "tests/support/temp_folder_win32.h"

namespace imgorder::files {
namespace {

using ::testing::ElementsAre;

class FolderListingTest : public testing::TempFolder {
 protected:
  // Flattens a listing to its exact names so ElementsAre can check contents and order in one
  // assertion.
  std::vector<std::string> names(const FolderListing& listing) {
    std::vector<std::string> out;
    for (const FolderEntryView entry : listing.entries) out.emplace_back(entry.name);
    return out;
  }
};

TEST_F(FolderListingTest, ListsImgFilesInTheDirectorySearchOrder) {
  // "x.imgx", "d.img.bak" and "c.txt" do not end in .img, so only the three names that do, in any
  // mix of case, may appear.
  for (const char* name : {"b.img", "A.IMG", "c.txt", "C.Img", "x.imgx", "d.img.bak"}) touch(name);
  // A folder named like an image, holding an image: neither is listed, so folders are skipped and
  // the search does not go into them.
  makeFolder("sub.img");
  touch("sub.img\\inner.img");
  // The search's own order: upper-cased UTF-16 units, as NTFS keeps them.
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("A.IMG", "b.img", "C.Img"));
  // A trailing separator on the folder gives the same listing.
  EXPECT_THAT(names(listImgFiles(root() + "\\")), ElementsAre("A.IMG", "b.img", "C.Img"));
}

TEST_F(FolderListingTest, HiddenSystemAndReadOnlyFilesAreListed) {
  // The attribute flags must not filter anything: all three files appear.
  touch("h.img", FILE_ATTRIBUTE_HIDDEN);
  touch("r.img", FILE_ATTRIBUTE_READONLY);
  touch("s.img", FILE_ATTRIBUTE_SYSTEM);
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("h.img", "r.img", "s.img"));
}

TEST_F(FolderListingTest, NamesComeExactlyWithTheirCodePage936Texts) {
  const std::string inside =
      "\xE6\x97\xB6\xE8\xA3\x85"
      "cap.img";  // 时装cap.img
  const std::string outside =
      "\xEA\xB0\x80"
      "cap.img";  // 가cap.img: no Hangul in 936
  touch(inside);
  touch(outside);
  const FolderListing listing = listImgFiles(root());
  // ASSERT stops the test before entries[0] and entries[1] are read if the count is wrong.
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_EQ(listing.entries[0].name, inside);
  EXPECT_EQ(listing.entries[0].text,
            "\xCA\xB1\xD7\xB0"
            "cap.img");
  // The engine text may lose the character; the name never does.
  EXPECT_EQ(listing.entries[1].name, outside);
  EXPECT_EQ(listing.entries[1].text, "?cap.img");
}

TEST_F(FolderListingTest, EveryEntryHasItsOwnIdentityAndTheFolderStaysOpen) {
  touch("a.img");
  touch("b.img");
  const FolderListing listing = listImgFiles(root());
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_NE(listing.entries[0].identity, listing.entries[1].identity);
  EXPECT_NE(listing.entries[0].identity.file, 0u);
  EXPECT_TRUE(listing.opened);
  EXPECT_FALSE(listing.error);
}

TEST_F(FolderListingTest, EmptyFolderIsNoErrorButAMissingOneIs) {
  touch("notes.txt");
  const FolderListing empty = listImgFiles(root());
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_FALSE(empty.error);

  const FolderListing missing = listImgFiles(root() + "\\gone");
  EXPECT_TRUE(missing.entries.empty());
  // A missing folder sets error and leaves opened false, while the empty one is only a listing
  // without entries.
  EXPECT_TRUE(missing.error);
  EXPECT_FALSE(missing.opened);

  touch("file.img");
  EXPECT_TRUE(listImgFiles(path("file.img")).error);  // a file is no folder
}

TEST_F(FolderListingTest, TheFrontEndGetsItsEventsBetweenReadsAndMayAbandon) {
  // Far more than one read holds, so events come between reads, not only
  // after the whole folder.
  constexpr int kFiles = 600;
  for (int i = 0; i < kFiles; ++i) touch("cap" + std::to_string(i) + "a.img");
  int calls = 0;
  const FolderListing listing = listImgFiles(root(), Identities::needed, [&] {
    ++calls;
    return PickProgress::Continue;
  });
  EXPECT_EQ(listing.entries.size(), static_cast<std::size_t>(kFiles));
  // A single call after the last read would give 1; at least 3 shows the callback also ran between
  // reads of the 600 names.
  EXPECT_GE(calls, 3);

  // Abandoning at the first or at the second call both leave abandoned set, no entries kept and
  // opened false, and no call is made after the one that returned Abandon.
  for (const int abandonAt : {1, 2}) {
    SCOPED_TRACE(abandonAt);
    int seen = 0;
    const FolderListing abandoned = listImgFiles(root(), Identities::needed, [&] {
      return ++seen == abandonAt ? PickProgress::Abandon : PickProgress::Continue;
    });
    EXPECT_TRUE(abandoned.abandoned);
    EXPECT_TRUE(abandoned.entries.empty());
    EXPECT_FALSE(abandoned.opened);
    EXPECT_EQ(seen, abandonAt);
  }
}

}  // namespace
}  // namespace imgorder::files
