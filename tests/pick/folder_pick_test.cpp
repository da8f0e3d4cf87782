#include "pick/folder_pick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tables.h"
#include "tests/support/temp_folder.h"

namespace imgorder::pick {
namespace {

class FolderPickTest : public testing::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    for (const char* name : {"cap0001d.img", "Body.img", "unknown.img", "shoes0001f.IMG", "外套coat0001c.img", "a.txt"})
      touch(name);
  }

  PickOutcome pick(const std::string& folder, const PendingEvents& processPendingEvents = {},
                   files::Identities identities = files::Identities::needed) {
    result = pickFolder(folder, {}, identities, processPendingEvents);
    return result.outcome;
  }

  // Each row's name, key and layer, and the name of the entry its tag leads to.
  std::vector<std::string> rows() const {
    const TextTable& work = result.work;
    std::vector<std::string> out;
    for (std::int32_t row = 0; row < work.rowCount(); ++row) {
      out.push_back(work.getCell(row, work_column::name) + " " + work.getCell(row, work_column::nameKey) + " " +
                    work.getCell(row, work_column::layer) + " <" +
                    std::string(result.listing->entries[static_cast<std::size_t>(work.rowTag(row))].name) + ">");
    }
    return out;
  }

  PickResult result;
};

TEST_F(FolderPickTest, ListsKeysLayersAndOrdersEachRowWithItsEntry) {
  ASSERT_EQ(pick(root()), PickOutcome::listed);
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "shoes0001f.IMG shoes_f.IMG 2880 <shoes0001f.IMG>",
                        "\xCD\xE2\xCC\xD7"
                        "coat0001c.img \xCD\xE2\xCC\xD7"
                        "coat_c.img 2300 <外套coat0001c.img>",
                        "cap0001d.img cap_d.img 300 <cap0001d.img>",
                        "Body.img Body.img 90 <Body.img>",
                        "unknown.img unknown.img  <unknown.img>",
                    }));
}

// A result that moves keeps its rows' names: they are read from its listing.
TEST_F(FolderPickTest, MovedResultKeepsItsRowsNames) {
  ASSERT_EQ(pick(root()), PickOutcome::listed);
  const std::vector<std::string> before = rows();
  PickResult kept = std::move(result);
  result = {};
  result = std::move(kept);
  EXPECT_EQ(rows(), before);
}

// Only a pick that may delete keeps what deleting needs.
TEST_F(FolderPickTest, ListsWithTheIdentitiesAskedFor) {
  ASSERT_EQ(pick(root(), {}, files::Identities::none), PickOutcome::listed);
  EXPECT_EQ(result.listing->opened, nullptr);
  EXPECT_FALSE(result.listing->entries.hasIdentities());
  ASSERT_EQ(pick(root(), {}, files::Identities::needed), PickOutcome::listed);
  EXPECT_NE(result.listing->opened, nullptr);
  EXPECT_TRUE(result.listing->entries.hasIdentities());
}

TEST_F(FolderPickTest, FolderWithoutFilesGivesNoFilesAndUnreadableItsError) {
  makeFolder("empty");
  ASSERT_EQ(pick(root()), PickOutcome::listed);
  EXPECT_EQ(pick(path("empty")), PickOutcome::noFiles);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.work.rowCount(), 0);
  EXPECT_EQ(pick(path("missing")), PickOutcome::unreadable);
  EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(result.work.rowCount(), 0);
}

// Events run in every step, listing included; abandoning at any of them,
// whichever step it falls in, leaves neither rows nor entries behind.
TEST_F(FolderPickTest, AbandoningAtAnyPointLeavesNothingBehind) {
  int calls = 0;
  int listingCalls = 0;
  files::listImgFiles(root(), files::Identities::needed, [&] {
    ++listingCalls;
    return PickProgress::Continue;
  });
  ASSERT_EQ(pick(root(),
                 [&] {
                   ++calls;
                   return PickProgress::Continue;
                 }),
            PickOutcome::listed);
  EXPECT_GE(listingCalls, 5);      // at least once per listed file
  EXPECT_GT(calls, listingCalls);  // and in the steps after the listing
  for (int abandonAt = 1; abandonAt <= calls; ++abandonAt) {
    SCOPED_TRACE(abandonAt);
    int call = 0;
    EXPECT_EQ(pick(root(), [&] { return ++call == abandonAt ? PickProgress::Abandon : PickProgress::Continue; }),
              PickOutcome::abandoned);
    EXPECT_EQ(call, abandonAt);
    EXPECT_EQ(result.work.rowCount(), 0);
    EXPECT_TRUE(result.listing->entries.empty());
    EXPECT_EQ(result.listing->opened, nullptr);
  }
}

}  // namespace
}  // namespace imgorder::pick
