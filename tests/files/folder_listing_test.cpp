#include "files/folder_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "files/file_deletion.h"
#include "files/folder_listing_posix.h"
#include "files/name_encoding.h"
#include "tests/support/plain_listing_order.h"
#include "tests/support/temp_folder.h"

namespace imgorder::files {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

std::vector<std::string> names(const FolderListing& listing) {
  std::vector<std::string> out;
  for (const FolderEntryView entry : listing.entries) out.emplace_back(entry.name);
  return out;
}

std::vector<std::string> texts(const FolderListing& listing) {
  std::vector<std::string> out;
  for (const FolderEntryView entry : listing.entries) out.emplace_back(entry.text);
  return out;
}

class FolderListingTest : public testing::TempFolder {};

TEST_F(FolderListingTest, ListsImgFilesSpeltAsStoredWithOrWithoutTrailingSlash) {
  touch("a.img");
  touch("B.IMG");
  touch("c.txt");
  for (const std::string& folder : {root(), root() + "/"}) {
    const FolderListing listing = listImgFiles(folder);
    EXPECT_FALSE(listing.error);
    EXPECT_THAT(names(listing), ElementsAre("a.img", "B.IMG"));
    EXPECT_THAT(texts(listing), ElementsAre("a.img", "B.IMG"));
  }
}

TEST_F(FolderListingTest, SuffixIsDotImgInAnyAsciiCase) {
  for (const char* name : {"x.Img", "y.iMG", ".img", "z.img.img", "x.img.txt", "ximg", "x.im", "x.imgx", "x.jpg",
                           "x\xC4\xB1mg", "x.\xC4\xB1mg", "x.img ", "img"})
    touch(name);
  // U+0131 (dotless i) upper-cases to 'I' but is no ASCII letter.
  EXPECT_THAT(names(listImgFiles(root())), UnorderedElementsAre("x.Img", "y.iMG", ".img", "z.img.img"));
}

TEST_F(FolderListingTest, FoldersAndTheirContentsAreLeftOut) {
  makeFolder("x.img");
  touch("x.img/inner.img");
  makeFolder("sub");
  touch("sub/deep.img");
  touch("top.img");
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("top.img"));
}

TEST_F(FolderListingTest, LinksCountAsWhatTheyLeadTo) {
  makeFolder("folder");
  touch("target.bin");
  link("folder", "to-folder.img");
  link("to-folder.img", "to-link-to-folder.img");
  link("target.bin", "to-file.img");
  link("missing", "dangling.img");  // not a folder, so listed and deletable
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("dangling.img", "to-file.img"));
}

TEST_F(FolderListingTest, HiddenAndReadOnlyFilesAreListed) {
  touch(".hidden.img");
  touch("read-only.img");
  ASSERT_EQ(chmod(path("read-only.img").c_str(), 0444), 0);
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre(".hidden.img", "read-only.img"));
}

TEST_F(FolderListingTest, OrderIsByUpperCasedUtf16UnitsThenOwnUnits) {
  // Byte order would put '_' before 'a', lower-casing would too; code point
  // order would put the emoji (a surrogate pair in UTF-16) after U+FF5A.
  const std::vector<std::string> expected = {
      "A.img",  // 'A' before 'a': same upper case, own units
      "a.img",
      "a_.img",  // '.' (0x2E) before '_' (0x5F)
      "b.img",
      "Z.img",
      "z1.img",
      "_.img",                 // '_' (0x5F) after 'Z' (0x5A)
      "\xC3\x84.img",          // U+00C4
      "\xC3\xA4.img",          // U+00E4, upper U+00C4
      "\xC3\x9F.img",          // U+00DF has no simple upper case
      "\xC3\xBF.img",          // U+00FF, upper U+0178
      "\xE4\xB8\xAD.img",      // U+4E2D
      "\xF0\x9F\x98\x80.img",  // U+1F600: 0xD83D 0xDE00
      "\xEF\xBD\x9A.img",      // U+FF5A, upper U+FF3A
  };
  // Created in reverse so creation order cannot pass for sorting.
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) touch(*it);
  const FolderListing listing = listImgFiles(root());
  EXPECT_THAT(names(listing), ElementsAreArray(expected));
}

TEST_F(FolderListingTest, NamesWithBadBytesHaveAFixedOrder) {
  touch("bad\xFF.img");
  touch("bad\xEF\xBF\xBD.img");  // a real U+FFFD
  touch("bad\xFE.img");
  touch("bad\xF0\x9F\x98\x80.img");  // U+1F600 sorts below U+FFFD in UTF-16
  touch("bac.img");
  touch("bae.img");
  // A bad byte reads as U+FFFD; equal readings: well-formed first, then the raw bytes.
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("bac.img", "bad\xF0\x9F\x98\x80.img", "bad\xEF\xBF\xBD.img",
                                                       "bad\xFE.img", "bad\xFF.img", "bae.img"));
}

TEST_F(FolderListingTest, OrderMatchesPlainReferenceOnManyLookalikeNames) {
  // Lookalike pieces around a shared start and middle, in varied lengths, so
  // names tie for long stretches and end anywhere near where they part.
  const std::string pieces[] = {"a",
                                "A",
                                "_",
                                ".",
                                "\xC3\xA4",
                                "\xC3\x84",
                                "\xEF\xBF\xBD",
                                "\xFF",
                                "\xFE",
                                "\xE4\xB8\xAD",
                                "\xF0\x9F\x98\x80",
                                "\xEF\xBC\xA1",
                                "\xC4\xB1"};
  const std::string middles[] = {"", "_", "_coat_", "_COAT_", "_coat_hair_"};
  std::mt19937 random(20240601);
  auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  std::set<std::string> created;
  while (created.size() < 2000) {
    std::string name = random() % 4 ? "Sprite" : "sprite";
    for (std::size_t n = random() % 3; n > 0; --n) name += piece();
    name += middles[random() % std::size(middles)];
    for (std::size_t n = random() % 6; n > 0; --n) name += piece();
    name += random() % 2 ? ".img" : ".IMG";
    if (created.insert(name).second) touch(name);
  }
  std::vector<std::string> expected(created.begin(), created.end());
  std::sort(expected.begin(), expected.end(), testing::plainListingLess);
  EXPECT_EQ(names(listImgFiles(root())), expected);
}

TEST_F(FolderListingTest, LookalikeThatReadsTheSameButIsLongerSortsAfter) {
  // A real U+FFFD and a bad byte read alike; the third name parts from them
  // just after "x" + 0xEF, so the tie runs right to where the shorter ends.
  touch("x\xEF\xBF\xBD.img");
  touch("x\xFF.img");
  touch("x\xEF\xBC\xA1.img");  // U+FF21
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("x\xEF\xBC\xA1.img", "x\xEF\xBF\xBD.img", "x\xFF.img"));
}

TEST_F(FolderListingTest, NameSortsBeforeItsOwnExtensions) {
  // Without an end mark in the sort key "X.IMG" + "." would tie with "X.IMG.IMG".
  touch("x.img.img");
  touch("x.img");
  EXPECT_THAT(names(listImgFiles(root())), ElementsAre("x.img", "x.img.img"));
}

TEST_F(FolderListingTest, EveryEntryKeepsItsExactNameAndIdentityLookalikesIncluded) {
  // All four read alike as text: bad bytes and a real U+FFFD.
  const std::string stored[] = {"\xE4.img", "\xFF.img", "\xEF\xBF\xBD.img", "\xFE.img", "中文.img"};
  for (const std::string& name : stored) touch(name);
  const FolderListing listing = listImgFiles(root());
  ASSERT_FALSE(listing.error);
  ASSERT_EQ(listing.entries.size(), std::size(stored));
  std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> identities;
  for (const FolderEntryView entry : listing.entries) {
    SCOPED_TRACE(::testing::PrintToString(entry.name));
    EXPECT_TRUE(exists(std::string(entry.name)));
    EXPECT_EQ(entry.text, toEngineText(entry.name));
    identities.emplace(entry.identity.volume, entry.identity.file, entry.identity.generation);
  }
  EXPECT_EQ(identities.size(), std::size(stored));
  EXPECT_THAT(texts(listing), ::testing::Contains("\xD6\xD0\xCE\xC4.img"));
}

TEST(EntryFilter, FoldersAndLinksToThemAreNeverListed) {
  struct Case {
    const char* name;
    EntryKind self;
    EntryKind target;
    bool listed;
  };
  const Case cases[] = {
      {"file", EntryKind::file, EntryKind::missing, true},
      {"folder", EntryKind::folder, EntryKind::missing, false},
      {"gone before it was looked at", EntryKind::missing, EntryKind::missing, false},
      {"link to a file", EntryKind::symbolicLink, EntryKind::file, true},
      {"link to a folder", EntryKind::symbolicLink, EntryKind::folder, false},
      {"dangling link: listed, so it can go", EntryKind::symbolicLink, EntryKind::missing, true},
  };
  for (const Case& c : cases) EXPECT_EQ(isListed(c.self, c.target), c.listed) << c.name;
}

TEST_F(FolderListingTest, EveryWayOfIdentifyingListsTheSameEntries) {
  makeFolder("folder");
  touch("target.bin");
  touch("b.img");
  touch("C.img");
  makeFolder("sub.img");
  ASSERT_EQ(::mkfifo(path("fifo.img").c_str(), 0644), 0);
  ASSERT_EQ(::link(path("b.img").c_str(), path("hard.img").c_str()), 0);
  link("folder", "to-folder.img");
  link("target.bin", "to-file.img");
  link("missing", "dangling.img");
  const std::vector<std::string> expected = {"b.img", "C.img", "dangling.img", "fifo.img", "hard.img", "to-file.img"};
  const FolderListing withNone = listImgFiles(root(), Identities::none);
  EXPECT_FALSE(withNone.error);
  EXPECT_EQ(withNone.opened, nullptr);
  EXPECT_EQ(names(withNone), expected);
  for (const IdentityChoice choice :
       {IdentityChoice::asTheFileSystemAllows, IdentityChoice::byBirthTimes, IdentityChoice::lookedUpPerEntry}) {
    SCOPED_TRACE(static_cast<int>(choice));
    const FolderListing listing = listImgFilesPosix(root(), choice);
    EXPECT_FALSE(listing.error);
    EXPECT_NE(listing.opened, nullptr);
    ASSERT_EQ(names(listing), expected);
    // Only hard links share an identity.
    std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> identities;
    for (const FolderEntryView entry : listing.entries)
      identities.emplace(entry.identity.volume, entry.identity.file, entry.identity.generation);
    EXPECT_EQ(identities.size(), expected.size() - 1);
    EXPECT_EQ(listing.entries[0].identity, listing.entries[4].identity);
  }
}

// A folder one may read but not search: the names are there, what they lead
// to is not. Nothing that needs a look-up is left out in silence.
TEST_F(FolderListingTest, EntryThatCannotBeLookedUpIsAnErrorNotAGap) {
  if (geteuid() == 0) GTEST_SKIP() << "root searches any folder; run as an unprivileged user";
  struct Case {
    const char* what;
    std::optional<IdentityChoice> identities;
    bool withLink;
    std::string unreadable;  // empty: listed
  };
  // The directory tells a file from a folder or a link by itself; a link's
  // target, or a per-entry identity, needs a look-up.
  const Case cases[] = {
      {"files, no identities", std::nullopt, false, ""},
      {"files, identities by birth times", IdentityChoice::byBirthTimes, false, ""},
      {"files, identities looked up", IdentityChoice::lookedUpPerEntry, false, "a.img"},
      {"a link, no identities", std::nullopt, true, "link.img"},
      {"a link, identities by birth times", IdentityChoice::byBirthTimes, true, "link.img"},
  };
  makeFolder("unsearchable");
  touch("unsearchable/a.img");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(path("unsearchable/link.img").c_str());
    if (c.withLink) link("elsewhere", "unsearchable/link.img");
    ASSERT_EQ(chmod(path("unsearchable").c_str(), 0644), 0);
    const FolderListing listing = listImgFilesPosix(path("unsearchable"), c.identities);
    chmod(path("unsearchable").c_str(), 0755);
    if (c.unreadable.empty()) {
      EXPECT_FALSE(listing.error);
      EXPECT_THAT(names(listing), ElementsAre("a.img"));
    } else {
      EXPECT_EQ(listing.error, std::make_error_code(std::errc::permission_denied));
      EXPECT_EQ(listing.unreadableEntry, c.unreadable);
      EXPECT_THAT(listing.entries, IsEmpty());
    }
  }
}

TEST_F(FolderListingTest, EmptyFolderOrOneWithoutImgFilesIsNoError) {
  FolderListing listing = listImgFiles(root());
  EXPECT_FALSE(listing.error);
  EXPECT_THAT(listing.entries, IsEmpty());

  touch("c.txt");
  makeFolder("d.img");
  listing = listImgFiles(root());
  EXPECT_FALSE(listing.error);
  EXPECT_THAT(listing.entries, IsEmpty());
}

TEST_F(FolderListingTest, UnreadableFolderGivesItsErrno) {
  touch("file.img");
  link("missing", "dangling");
  struct Case {
    const char* name;
    std::string folder;
    std::errc error;
  };
  const Case cases[] = {
      {"missing", path("missing"), std::errc::no_such_file_or_directory},
      {"dangling link", path("dangling"), std::errc::no_such_file_or_directory},
      {"a file", path("file.img"), std::errc::not_a_directory},
      {"empty path", "", std::errc::invalid_argument},
      {"cut short by a NUL byte", std::string("a\0b", 3), std::errc::invalid_argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FolderListing listing = listImgFiles(c.folder);
    EXPECT_EQ(listing.error, std::make_error_code(c.error));
    EXPECT_THAT(listing.entries, IsEmpty());
  }
}

TEST_F(FolderListingTest, FolderWithoutReadPermissionGivesAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any folder";
  makeFolder("locked");
  touch("locked/a.img");
  ASSERT_EQ(chmod(path("locked").c_str(), 0), 0);
  const FolderListing listing = listImgFiles(path("locked"));
  chmod(path("locked").c_str(), 0755);
  EXPECT_EQ(listing.error, std::make_error_code(std::errc::permission_denied));
  EXPECT_THAT(listing.entries, IsEmpty());
}

}  // namespace
}  // namespace imgorder::files
