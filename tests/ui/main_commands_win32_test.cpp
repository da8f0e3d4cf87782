/*
 * Runs MainCommands against the Windows file system through the same FakePort. A temporary-folder
 * helper provides touch, exists, rename and makeFolder, working on backslash paths under its root.
 * The fixture folder holds four img files and a text file. The tests check that the edit box ends
 * in one backslash and that a missing or empty folder gives the no-files box. They also check that
 * deleting a read-only file fails with a box, that a name outside code page 936 shows and deletes
 * exactly, and that swapping the folder after a pick makes deletion fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tables.h"
#include "tests/support/fake_window_port.h"
#include "tests/support/temp_folder_win32.h"
#include "ui/commands/main_commands.h"
#include "ui/commands/window_texts.h"

namespace imgorder::ui {
namespace {

using testing::Box;
using testing::FakePort;

// Windows' side of the commands: backslash paths, wide names, read-only files.
class CommandsTest : public imgorder::testing::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    makeFolder("a");
    // Merge order by layer: 2600, 2100, 650, 90.
    for (const char* name : {"a\\body5.img", "a\\cap0001a.img", "a\\gemswd0001b.img", "a\\spear0001c1.img"})
      touch(name);
    touch("a\\notes.txt");
    folderA_ = path("a");
  }
  void TearDown() override {
    // Resetting first lets TempFolder::TearDown remove a folder that is no longer held open.
    commands_.reset();  // its listing holds the folder open
    TempFolder::TearDown();
  }

  std::vector<std::string> displayColumn(std::int32_t column) const {
    std::vector<std::string> cells;
    for (std::int32_t row = 0; row < commands_->displayList().rowCount(); ++row)
      cells.push_back(commands_->displayList().getCell(row, column));
    return cells;
  }
  void pick(const std::string& folder) {
    port_.folderAnswers.push_back(folder);
    commands_->onBrowseClicked();
  }

  std::string folderA_;
  FakePort port_;
  // Held by pointer so that TearDown can destroy it before the base class cleans up the folder.
  std::unique_ptr<MainCommands> commands_ = std::make_unique<MainCommands>(port_);
};

const std::vector<std::string> kFolderAOrder = {"spear0001c1.img", "cap0001a.img", "gemswd0001b.img", "body5.img"};

TEST_F(CommandsTest, PickShowsTheFolderWithOneBackslashAndTheMergeOrder) {
  // Both answers give the folder with exactly one trailing backslash and the four files numbered 1
  // to 4.
  for (const std::string& answer : {folderA_, folderA_ + "\\"}) {
    SCOPED_TRACE(answer);
    pick(answer);
    EXPECT_EQ(port_.folder, folderA_ + "\\");
    EXPECT_EQ(displayColumn(display_column::name), kFolderAOrder);
    EXPECT_EQ(displayColumn(display_column::number), (std::vector<std::string>{"1", "2", "3", "4"}));
  }
  EXPECT_TRUE(port_.boxes.empty());
}

TEST_F(CommandsTest, FolderWithoutImgFilesOrGoneShowsTheNoFilesBox) {
  makeFolder("empty");
  for (const std::string& folder : {path("empty"), path("missing")}) {
    SCOPED_TRACE(folder);
    pick(folderA_);
    port_.boxes.clear();
    pick(folder);
    EXPECT_EQ(port_.boxes, (std::vector<Box>{{"该目录下未发现img文件。", ""}}));
    EXPECT_EQ(port_.folder, folder + "\\");
    EXPECT_EQ(commands_->displayList().rowCount(), 0);
  }
}

TEST_F(CommandsTest, DeletionRemovesTheFileAndRenumbers) {
  pick(folderA_);
  port_.selectedRow = 1;
  commands_->deleteSelectedFile();
  EXPECT_TRUE(port_.boxes.empty());
  EXPECT_FALSE(exists("a\\cap0001a.img"));
  EXPECT_EQ(displayColumn(display_column::name),
            (std::vector<std::string>{"spear0001c1.img", "gemswd0001b.img", "body5.img"}));
  EXPECT_EQ(displayColumn(display_column::number), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CommandsTest, ReadOnlyFileIsNotDeletedAndTheBoxNamesIt) {
  // The read-only attribute makes the deletion fail. The row is found by name, since the extra
  // file's place in the merge order is not fixed by the test.
  touch("a\\hair0001a.img", FILE_ATTRIBUTE_READONLY);
  pick(folderA_);
  const std::vector<std::string> before = displayColumn(display_column::name);
  std::int32_t row = 0;
  while (before[static_cast<std::size_t>(row)] != "hair0001a.img") ++row;
  port_.selectedRow = row;
  commands_->deleteSelectedFile();
  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068hair0001a.img\u2069] 失败", "提示:"}}));
  EXPECT_TRUE(exists("a\\hair0001a.img"));
  EXPECT_EQ(displayColumn(display_column::name), before);
}

TEST_F(CommandsTest, NameOutsideCodePage936IsShownAndDeletedExactly) {
  const std::string name =
      "\xEA\xB0\x80"
      "cap0001a.img";  // 가: no Hangul in code page 936
  touch("a\\" + name);
  pick(folderA_);
  const std::vector<std::string> shown = displayColumn(display_column::name);
  std::int32_t row = 0;
  while (row < static_cast<std::int32_t>(shown.size()) && shown[static_cast<std::size_t>(row)] != name) ++row;
  ASSERT_LT(row, static_cast<std::int32_t>(shown.size())) << "not shown as it is named";
  port_.selectedRow = row;
  commands_->deleteSelectedFile();
  EXPECT_TRUE(port_.boxes.empty());
  EXPECT_FALSE(exists("a\\" + name));
  for (const std::string& other : kFolderAOrder) EXPECT_TRUE(exists("a\\" + other)) << other;
}

TEST_F(CommandsTest, DeletionAfterTheFolderWasSwappedDeletesNothing) {
  pick(folderA_);
  // After the rename, a new folder a holds a file named like row 0. The deletion must fail and
  // leave both copies.
  rename("a", "moved");
  makeFolder("a");
  touch("a\\spear0001c1.img");
  port_.selectedRow = 0;
  commands_->deleteSelectedFile();
  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068spear0001c1.img\u2069] 失败", "提示:"}}));
  EXPECT_TRUE(exists("a\\spear0001c1.img"));
  EXPECT_TRUE(exists("moved\\spear0001c1.img"));
}

}  // namespace
}  // namespace imgorder::ui
