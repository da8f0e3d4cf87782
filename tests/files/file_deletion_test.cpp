/*
 * Tests deleteListedEntry on POSIX, which deletes one entry of a FolderListing by its index and
 * returns an empty error_code when it has. Every test runs once for each IdentityChoice, with
 * listings from listImgFilesPosix. The entry listed goes even among lookalike names, a link goes
 * but not its target, an index outside the listing or a listing without identities gives
 * notListed, and an entry or folder changed after the listing gives an error and stays.
 */
#include "files/file_deletion.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "files/folder_listing_posix.h"
#include "tests/support/listed_index.h"
#include "tests/support/temp_folder.h"

namespace imgorder::files {

// gtest prints the parameter through this, and the name generator below uses it through
// PrintToString, so each instance is named byBirthTimes or lookedUpPerEntry.
void PrintTo(IdentityChoice choice, std::ostream* out) {
  *out << (choice == IdentityChoice::byBirthTimes ? "byBirthTimes" : "lookedUpPerEntry");
}

namespace {

using testing::listedIndex;

// Both ways of telling entries apart: birth times, as this file system
// allows, and the per-entry look-up other file systems get.
class FileDeletionTest : public testing::TempFolder, public ::testing::WithParamInterface<IdentityChoice> {
 public:
  // Lists with the current parameter, so each test runs under both identity choices.
  FolderListing list(const std::string& folder) const { return listImgFilesPosix(folder, GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Identities, FileDeletionTest,
                         ::testing::Values(IdentityChoice::byBirthTimes, IdentityChoice::lookedUpPerEntry),
                         [](const ::testing::TestParamInfo<IdentityChoice>& choice) {
                           return ::testing::PrintToString(choice.param);
                         });

TEST_P(FileDeletionTest, RemovesExactlyTheChosenEntryLookalikesIncluded) {
  // The first two read alike as text; each must take only itself.
  const std::string stored[] = {"\xE4.img", "\xFF.img", "\xEF\xBF\xBD.img", "b.img"};
  for (const std::string& name : stored) touch(name);
  const FolderListing listing = list(root() + "/");
  // One listing serves every deletion, in stored order: after deleting entry k only the names
  // after k remain.
  for (std::size_t deleted = 0; deleted < std::size(stored); ++deleted) {
    SCOPED_TRACE(::testing::PrintToString(stored[deleted]));
    EXPECT_FALSE(deleteListedEntry(listing, listedIndex(listing, stored[deleted])));
    for (std::size_t i = 0; i < std::size(stored); ++i)
      EXPECT_EQ(exists(stored[i]), i > deleted) << ::testing::PrintToString(stored[i]);
  }
}

TEST_P(FileDeletionTest, RemovesReadOnlyFileAndALinkButNeverItsTarget) {
  touch("ro.img");
  // Read-only mode on the file itself does not keep it from being deleted.
  ASSERT_EQ(chmod(path("ro.img").c_str(), 0444), 0);
  touch("target.bin");
  link("target.bin", "to-file.img");
  link("missing", "dangling.img");
  const FolderListing listing = list(root());
  for (const char* name : {"ro.img", "to-file.img", "dangling.img"}) {
    EXPECT_FALSE(deleteListedEntry(listing, listedIndex(listing, name))) << name;
    EXPECT_FALSE(exists(name)) << name;
  }
  EXPECT_TRUE(exists("target.bin"));
}

TEST_P(FileDeletionTest, EntryNotInTheListingDeletesNothing) {
  touch("a.img");
  const FolderListing listing = list(root());
  // Index 1 is past the only entry; an empty listing and one of a missing folder have no entry 0.
  EXPECT_EQ(deleteListedEntry(listing, 1), make_error_code(DeletionError::notListed));
  EXPECT_EQ(deleteListedEntry(FolderListing{}, 0), make_error_code(DeletionError::notListed));
  EXPECT_EQ(deleteListedEntry(listImgFiles(path("missing")), 0), make_error_code(DeletionError::notListed));
  // A listing made without identities (the lister's) can delete nothing.
  EXPECT_EQ(deleteListedEntry(listImgFiles(root(), Identities::none), 0), make_error_code(DeletionError::notListed));
  EXPECT_TRUE(exists("a.img"));
}

// What another program may do between the listing and the deletion. None of
// it may lead to a deletion: the row no longer shows what its name leads to.
TEST_P(FileDeletionTest, OutsideChangesAfterTheListingDeleteNothing) {
  struct Case {
    const char* what;
    std::function<void(FileDeletionTest&)> change;
    std::error_code error;
    std::vector<std::string> kept;  // relative to the temp root
  };
  const auto replaced = make_error_code(DeletionError::entryReplaced);
  const auto gone = std::make_error_code(std::errc::no_such_file_or_directory);
  const Case cases[] = {
      {"file deleted", [](FileDeletionTest& t) { ASSERT_EQ(::unlink(t.path("pick/a.img").c_str()), 0); }, gone, {}},
      {"file re-created under its name",
       [](FileDeletionTest& t) {
         ASSERT_EQ(::unlink(t.path("pick/a.img").c_str()), 0);
         t.touch("pick/a.img");
       },
       replaced,
       {"pick/a.img"}},
      {"file swapped for a folder",
       [](FileDeletionTest& t) {
         ASSERT_EQ(::unlink(t.path("pick/a.img").c_str()), 0);
         t.makeFolder("pick/a.img");
       },
       std::make_error_code(std::errc::is_a_directory),
       {"pick/a.img"}},
      {"file swapped for a link to it",
       [](FileDeletionTest& t) {
         ASSERT_EQ(::rename(t.path("pick/a.img").c_str(), t.path("pick/real").c_str()), 0);
         t.link("real", "pick/a.img");
       },
       replaced,
       {"pick/a.img", "pick/real"}},
      {"folder renamed, a new one under its name",
       [](FileDeletionTest& t) {
         ASSERT_EQ(::rename(t.path("pick").c_str(), t.path("moved").c_str()), 0);
         t.makeFolder("pick");
         t.touch("pick/a.img");
       },
       replaced,
       {"moved/a.img", "pick/a.img"}},
      {"folder swapped for a link to another",
       [](FileDeletionTest& t) {
         ASSERT_EQ(::rename(t.path("pick").c_str(), t.path("moved").c_str()), 0);
         // pick now leads to other, which holds an a.img of its own that must not be reached
         // through it.
         t.link("other", "pick");
       },
       replaced,
       {"moved/a.img", "other/a.img"}},
      {"file replaced by an older one moved over it",
       [](FileDeletionTest& t) {
         // A different file takes the listed name, and other/a.img is made again so the check
         // after the loop holds.
         ASSERT_EQ(::rename(t.path("other/a.img").c_str(), t.path("pick/a.img").c_str()), 0);
         t.touch("other/a.img");
       },
       replaced,
       {"pick/a.img"}},
      {"folder removed", [](FileDeletionTest& t) { std::filesystem::remove_all(t.path("pick")); }, gone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same folders: pick/a.img, listed, and other/a.img, which every
    // case must leave in place.
    std::filesystem::remove_all(path("pick"));
    std::filesystem::remove_all(path("moved"));
    std::filesystem::remove_all(path("other"));
    makeFolder("pick");
    touch("pick/a.img");
    makeFolder("other");
    touch("other/a.img");
    const FolderListing listing = list(path("pick"));
    ASSERT_EQ(listing.entries.size(), 1u);
    c.change(*this);
    // The error is compared exactly, then every entry the case keeps must still exist.
    EXPECT_EQ(deleteListedEntry(listing, 0), c.error);
    for (const std::string& name : c.kept) EXPECT_TRUE(exists(name)) << name;
    EXPECT_TRUE(exists("other/a.img"));
  }
}

// The same file, changed in ways that keep it the file the row showed.
TEST_P(FileDeletionTest, ChangesToTheListedFileItselfStillLetItGo) {
  struct Case {
    const char* what;
    std::function<void(FileDeletionTest&)> change;
  };
  const Case cases[] = {
      {"mode changed", [](FileDeletionTest& t) { ASSERT_EQ(::chmod(t.path("a.img").c_str(), 0600), 0); }},
      {"content appended",
       [](FileDeletionTest& t) {
         FILE* file = std::fopen(t.path("a.img").c_str(), "a");
         ASSERT_NE(file, nullptr);
         std::fputs("more", file);
         std::fclose(file);
       }},
      {"renamed away and back",
       [](FileDeletionTest& t) {
         ASSERT_EQ(::rename(t.path("a.img").c_str(), t.path("b").c_str()), 0);
         ASSERT_EQ(::rename(t.path("b").c_str(), t.path("a.img").c_str()), 0);
       }},
      {"hard link to it added",
       [](FileDeletionTest& t) { ASSERT_EQ(::link(t.path("a.img").c_str(), t.path("b").c_str()), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    touch("a.img");
    const FolderListing listing = list(root());
    ASSERT_EQ(listing.entries.size(), 1u);
    c.change(*this);
    EXPECT_FALSE(deleteListedEntry(listing, 0));
    EXPECT_FALSE(exists("a.img"));
    ::unlink(path("b").c_str());
  }
}

TEST_P(FileDeletionTest, FileInAFolderWithoutWritePermissionStays) {
  // Root passes folder permissions, so the refusal could not show.
  if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere; run as an unprivileged user";
  makeFolder("locked");
  touch("locked/a.img");
  const FolderListing listing = list(path("locked"));
  // Write permission is taken away only after the listing; removing an entry needs it on the
  // folder, so the result is permission_denied.
  ASSERT_EQ(chmod(path("locked").c_str(), 0555), 0);
  EXPECT_EQ(deleteListedEntry(listing, 0), std::make_error_code(std::errc::permission_denied));
  // Restored so the temp folder can be removed afterwards.
  chmod(path("locked").c_str(), 0755);
  EXPECT_TRUE(exists("locked/a.img"));
}

}  // namespace
}  // namespace imgorder::files
