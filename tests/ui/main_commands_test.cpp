/*
 * Tests MainCommands, the toolkit-free logic of the main window, with a FakePort playing the
 * window. The port answers folder dialogs from folderAnswers and records the edit box text, the
 * instructions and the message boxes. It reports selectedRow, and it runs callbacks when a pick
 * lets events through or while the dialog is open. Each test works in a temporary folder with two
 * prepared subfolders and picks a folder through onBrowseClicked or pick. It then checks the
 * display list, the work and layer tables, the files left on disk and the boxes shown. Many tests
 * call back into the commands from those callbacks. They check that a running pick refuses a
 * second pick or a deletion, and that abandoning a pick leaves everything empty.
 */
#include "ui/commands/main_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tables.h"
#include "files/name_encoding.h"
#include "tests/support/fake_window_port.h"
#include "tests/support/temp_folder.h"
#include "ui/commands/window_texts.h"

namespace imgorder::ui {
namespace {

namespace fs = std::filesystem;
using testing::Box;
using testing::FakePort;

// Listed in merge order: layer numbers 2880, 2300, 2000, 300, 90, none.
const std::vector<std::string> kFolderAOrder = {
    "shoes_f.img", "外套coat_c.img", "hair_a.IMG", "cap_d.img", "body.img", "unknown.img",
};
// belt_f.img ranks first; the row-tip test gives it layer 2870.
const std::vector<std::string> kFolderBOrder = {"belt_f.img", "face_b.img"};

class CommandsTest : public imgorder::testing::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    // The files are created out of merge order, along with an upper-case extension, a text file
    // and a directory named like an img. Only the six img files are expected in the list, so the
    // listing skips non-img files and folders and matches the extension without regard to case.
    folderA_ = makeFolder(
        "a", {"cap_d.img", "body.img", "unknown.img", "外套coat_c.img", "hair_a.IMG", "shoes_f.img", "notes.txt"});
    fs::create_directory(folderA_ + "/folder.img");
    folderB_ = makeFolder("b", {"face_b.img", "belt_f.img"});
  }
  // Creates the folder under the temporary root and writes one byte to each named file. It returns
  // the path with no trailing slash, which the tests then compare against the edit box's folder
  // plus "/".
  std::string makeFolder(const std::string& name, const std::vector<std::string>& files) const {
    const std::string folder = path(name);
    fs::create_directory(folder);
    for (const std::string& file : files) std::ofstream(folder + "/" + file) << "x";
    return folder;
  }

  std::vector<std::string> displayColumn(std::int32_t column) const {
    std::vector<std::string> cells;
    const DisplayList& list = commands_.displayList();
    for (std::int32_t row = 0; row < list.rowCount(); ++row) {
      cells.push_back(list.getCell(row, column));
    }
    return cells;
  }
  std::vector<std::string> displayNames() const { return displayColumn(display_column::name); }
  std::vector<std::string> displayNumbers() const { return displayColumn(display_column::number); }

  static std::vector<std::string> numbersUpTo(int count) {
    std::vector<std::string> numbers;
    for (int i = 1; i <= count; ++i) numbers.push_back(std::to_string(i));
    return numbers;
  }

  // Queues one dialog answer and then clicks browse, so the dialog returns that folder exactly
  // once. With nothing queued, the dialog counts as cancelled.
  void pick(const std::string& folder) {
    port_.folderAnswers.push_back(folder);
    commands_.onBrowseClicked();
  }

  std::string folderA_;
  std::string folderB_;
  FakePort port_;
  // commands_ is declared after port_, so it is constructed with the port already built; members
  // initialise in declaration order.
  MainCommands commands_{port_};
};

TEST_F(CommandsTest, StartsWithTheIntroductionRows) {
  const DisplayList& list = commands_.displayList();
  // Before any pick the list holds the ten introduction rows. They are text rows with no number
  // and tag -1, and the work table is empty.
  ASSERT_EQ(list.rowCount(), 10);
  for (std::int32_t row = 0; row < 10; ++row) {
    EXPECT_EQ(list.getCell(row, display_column::name), texts::kIntroRows[static_cast<std::size_t>(row)]);
    EXPECT_EQ(list.getCell(row, display_column::number), "");
    EXPECT_EQ(list.rowTag(row), -1);
  }
  // The separator is code page 936's A1 AA, seventeen times.
  EXPECT_EQ(files::toEngineText(list.getCell(2, display_column::name)), [] {
    std::string separator;
    for (int i = 0; i < 17; ++i) separator += "\xA1\xAA";
    return separator;
  }());
  EXPECT_EQ(commands_.workTable().rowCount(), 0);
}

TEST_F(CommandsTest, PickListsTheFolderInMergeOrderNumberedFromOne) {
  // Whether or not the chosen path ends in "/", the edit box gets exactly one.
  for (const std::string& answer : {folderA_, folderA_ + "/"}) {
    SCOPED_TRACE(answer);
    pick(answer);
    EXPECT_EQ(port_.folder, folderA_ + "/");
    EXPECT_EQ(displayNames(), kFolderAOrder);
    EXPECT_EQ(displayNumbers(), numbersUpTo(6));
    EXPECT_EQ(commands_.workTable().rowCount(), 6);
    EXPECT_EQ(commands_.layerTable().rowCount(), 167);
  }
  // Each confirmed dialog shows the browse instruction once, so two picks give two equal entries,
  // and no box appears.
  EXPECT_EQ(port_.instructions, std::vector<std::string>(2, std::string(texts::kBrowseInstruction)));
  EXPECT_TRUE(port_.boxes.empty());
}

TEST_F(CommandsTest, PickingAnotherFolderLeavesOnlyItsFiles) {
  pick(folderA_);
  pick(folderB_);
  EXPECT_EQ(port_.folder, folderB_ + "/");
  EXPECT_EQ(displayNames(), kFolderBOrder);
  EXPECT_EQ(displayNumbers(), numbersUpTo(2));
  EXPECT_EQ(commands_.workTable().rowCount(), 2);
}

TEST_F(CommandsTest, CancelledDialogChangesNothing) {
  // With no queued answer the dialog returns nothing, so the prompt stays and the ten rows remain.
  // Later, a cancelled dialog after a real pick keeps that pick. Three dialogs were shown in all,
  // hence three instructions.
  commands_.onBrowseClicked();
  EXPECT_EQ(port_.folder, texts::kFolderPrompt);
  EXPECT_EQ(commands_.displayList().rowCount(), 10);

  pick(folderA_);
  commands_.onBrowseClicked();
  EXPECT_EQ(port_.folder, folderA_ + "/");
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(displayNumbers(), numbersUpTo(6));
  EXPECT_EQ(port_.instructions.size(), 3u);
}

TEST_F(CommandsTest, FolderWithoutImgFilesShowsTheNoFilesBox) {
  const std::string empty = makeFolder("empty", {"readme.txt"});
  // An existing folder with no img files and a missing path end alike. Each gives one no-files box
  // with an empty title, the folder with a slash in the edit box, and empty lists. Picking
  // folderA_ first checks that the old rows are cleared.
  for (const std::string& folder : {empty, path("missing")}) {
    SCOPED_TRACE(folder);
    pick(folderA_);
    port_.boxes.clear();
    pick(folder);
    EXPECT_EQ(port_.boxes, (std::vector<Box>{{"该目录下未发现img文件。", ""}}));
    EXPECT_EQ(port_.folder, folder + "/");
    EXPECT_EQ(commands_.displayList().rowCount(), 0);
    EXPECT_EQ(commands_.workTable().rowCount(), 0);
  }
}

// Readable but not searchable: what the link leads to cannot be found out.
// The window names that entry instead of calling the folder empty.
TEST_F(CommandsTest, EntryThatCannotBeLookedUpIsNamedInAStopBox) {
  // Root is not held back by permission bits, so the lookup would succeed and no box would appear.
  if (geteuid() == 0) GTEST_SKIP() << "root searches any folder; run as an unprivileged user";
  const std::string unsearchable = makeFolder("unsearchable", {});
  // The link's name carries a control byte. The box shows it escaped as a backslash and x01,
  // between the isolate marks U+2068 and U+2069.
  ASSERT_EQ(symlink("elsewhere", (unsearchable + "/link\x01.img").c_str()), 0);
  pick(folderA_);
  port_.boxes.clear();
  // Mode 0644 leaves the folder readable but not searchable. The mode goes back to 0755 right
  // after the pick so that the temporary folder can be removed.
  ASSERT_EQ(chmod(unsearchable.c_str(), 0644), 0);
  pick(unsearchable);
  chmod(unsearchable.c_str(), 0755);
  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"无法查看文件: [\u2068link\\x01.img\u2069]", "提示:"}}));
  EXPECT_EQ(port_.folder, unsearchable + "/");
  EXPECT_EQ(commands_.displayList().rowCount(), 0);
  EXPECT_EQ(commands_.workTable().rowCount(), 0);
}

TEST_F(CommandsTest, DeletionRemovesTheFileAndRenumbers) {
  pick(folderA_);
  // Row 2 is hair_a.IMG in merge order. Only that file goes, and the five left renumber from 1.
  port_.selectedRow = 2;
  commands_.deleteSelectedFile();

  EXPECT_TRUE(port_.boxes.empty());
  EXPECT_FALSE(fs::exists(folderA_ + "/hair_a.IMG"));
  std::vector<std::string> rest = kFolderAOrder;
  rest.erase(rest.begin() + 2);
  for (const std::string& name : rest) EXPECT_TRUE(fs::exists(folderA_ + "/" + name)) << name;
  EXPECT_EQ(displayNames(), rest);
  EXPECT_EQ(displayNumbers(), numbersUpTo(5));
  // The work table keeps the row until the next pick.
  EXPECT_EQ(commands_.workTable().rowCount(), 6);
}

TEST_F(CommandsTest, FailedDeletionShowsTheNameAndChangesNothing) {
  pick(folderA_);
  fs::remove(folderA_ + "/外套coat_c.img");
  // The file behind row 1 is removed before the deletion, so the deletion fails. The box names the
  // file, and the rows and numbers stay as they were.
  port_.selectedRow = 1;
  commands_.deleteSelectedFile();

  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068外套coat_c.img\u2069] 失败", "提示:"}}));
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(displayNumbers(), numbersUpTo(6));
}

TEST_F(CommandsTest, DeletionWithNoSelectedRowTouchesNothing) {
  pick(folderA_);
  // -1 means no row is selected. The box names an empty file, and nothing on disk goes, the folder
  // included.
  port_.selectedRow = -1;
  commands_.deleteSelectedFile();

  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068\u2069] 失败", "提示:"}}));
  EXPECT_TRUE(fs::is_directory(folderA_));
  for (const std::string& name : kFolderAOrder) EXPECT_TRUE(fs::exists(folderA_ + "/" + name));
  EXPECT_EQ(displayNames(), kFolderAOrder);
}

TEST_F(CommandsTest, DeletionBeforeAnyPickTouchesNothing) {
  // Files that a path made of the prompt or the row's text could reach.
  const std::string row(texts::kIntroRows[3]);
  // Two files are created in a folder made the working directory: one named by the intro row's
  // text, one by the prompt plus that text. A deletion that built a relative path from either text
  // would remove one of them. Both stay, the box quotes the row text, and the ten rows remain.
  const std::string bait = makeFolder("cwd", {row, std::string(texts::kFolderPrompt) + row});
  const fs::path previous = fs::current_path();
  fs::current_path(bait);
  port_.selectedRow = 3;
  commands_.deleteSelectedFile();
  fs::current_path(previous);

  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068工具介绍:\u2069] 失败", "提示:"}}));
  EXPECT_TRUE(fs::exists(bait + "/" + row));
  EXPECT_TRUE(fs::exists(bait + "/" + std::string(texts::kFolderPrompt) + row));
  EXPECT_EQ(commands_.displayList().rowCount(), 10);
}

// While a pick lets the window handle events, the display list is empty, so
// it can show no other folder's names than the edit box's.
TEST_F(CommandsTest, SecondPickDuringAPickIsIgnored) {
  // Two answers are queued but only one dialog should open. The nested click from onPendingEvents
  // is ignored, so one instruction is recorded and folderB_ is never listed.
  port_.folderAnswers = {folderA_, folderB_};
  // Inside a pick, pickRunning is true and the display list is empty. Returning Continue lets the
  // pick go on.
  port_.onPendingEvents = [this] {
    EXPECT_TRUE(commands_.pickRunning());
    EXPECT_EQ(commands_.displayList().rowCount(), 0);
    commands_.onBrowseClicked();
    return PickProgress::Continue;
  };
  commands_.onBrowseClicked();

  EXPECT_GT(port_.pendingEventsCalls, 0);
  EXPECT_EQ(port_.instructions.size(), 1u);
  EXPECT_EQ(port_.folder, folderA_ + "/");
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(commands_.workTable().rowCount(), 6);
  EXPECT_FALSE(commands_.pickRunning());
}

TEST_F(CommandsTest, DeletionDuringAPickDeletesNothing) {
  pick(folderA_);
  // The selection the window last reported, from the list before this pick.
  port_.selectedRow = 0;
  bool deleted = false;
  // The deletion is asked for once, at the first event break of the second pick, while the list is
  // empty. It fails with an empty name, and no file goes.
  port_.onPendingEvents = [&] {
    if (!deleted) commands_.deleteSelectedFile();
    deleted = true;
    return PickProgress::Continue;
  };
  pick(folderA_);

  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068\u2069] 失败", "提示:"}}));
  for (const std::string& name : kFolderAOrder) EXPECT_TRUE(fs::exists(folderA_ + "/" + name));
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(displayNumbers(), numbersUpTo(6));
}

// The folder dialog is part of the pick: the list it covers may be about to
// go, so a deletion asked for meanwhile (a menu the window still lets through)
// deletes nothing.
TEST_F(CommandsTest, DeletionWhileTheFolderDialogIsOpenDeletesNothing) {
  pick(folderA_);
  port_.selectedRow = 0;
  // whileDialogIsOpen runs during the second pick's dialog. The box quotes row 0 of the old list
  // (shoes_f.img), yet the file stays, and the list then shows folder B.
  port_.whileDialogIsOpen = [this] { commands_.deleteSelectedFile(); };
  pick(folderB_);

  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068shoes_f.img\u2069] 失败", "提示:"}}));
  for (const std::string& name : kFolderAOrder) EXPECT_TRUE(fs::exists(folderA_ + "/" + name)) << name;
  EXPECT_EQ(displayNames(), kFolderBOrder);
}

TEST_F(CommandsTest, ClosingDuringAPickStopsIt) {
  pick(folderA_);
  // Returning Abandon at the third event break stops the pick. The edit box already shows folder
  // B, but both lists are empty and no box appears.
  port_.onPendingEvents = [this] {
    return port_.pendingEventsCalls >= 3 ? PickProgress::Abandon : PickProgress::Continue;
  };
  // The counter is reset after the first pick, so the three breaks are counted within the second
  // pick only.
  port_.pendingEventsCalls = 0;
  pick(folderB_);

  EXPECT_EQ(port_.pendingEventsCalls, 3);
  EXPECT_TRUE(port_.boxes.empty());
  EXPECT_EQ(port_.folder, folderB_ + "/");
  EXPECT_EQ(commands_.displayList().rowCount(), 0);
  EXPECT_EQ(commands_.workTable().rowCount(), 0);
  EXPECT_FALSE(commands_.pickRunning());

  // Nor does a deletion now reach a file of the abandoned pick.
  port_.selectedRow = 0;
  commands_.deleteSelectedFile();
  EXPECT_TRUE(fs::exists(folderB_ + "/belt_f.img"));

  // With the callback cleared, the next pick runs to its end and lists folder A again.
  port_.onPendingEvents = nullptr;
  pick(folderA_);
  EXPECT_EQ(displayNames(), kFolderAOrder);
}

// Starting with a folder, a drop and F5 all come in after the dialog's step.
TEST_F(CommandsTest, PickFolderTakesTheRoadOfAConfirmedDialog) {
  // pick with an empty folder does nothing: the prompt, the ten rows and the empty pickedFolder
  // remain. A non-empty folder takes the steps after a confirmed dialog but records no
  // instruction, since no dialog opens.
  commands_.pick("");
  EXPECT_EQ(port_.folder, texts::kFolderPrompt);
  EXPECT_EQ(commands_.displayList().rowCount(), 10);
  EXPECT_EQ(commands_.pickedFolder(), "");

  commands_.pick(folderA_);
  EXPECT_EQ(port_.folder, folderA_ + "/");
  EXPECT_EQ(commands_.pickedFolder(), folderA_ + "/");
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(displayNumbers(), numbersUpTo(6));
  EXPECT_TRUE(port_.instructions.empty());

  // Picking the picked folder again, as F5 does, after a file has gone.
  fs::remove(folderA_ + "/cap_d.img");
  // Picking pickedFolder() again lists the folder afresh, so the removed cap_d.img drops out of
  // the rows. A later empty pick keeps them.
  commands_.pick(commands_.pickedFolder());
  std::vector<std::string> rest = kFolderAOrder;
  rest.erase(rest.begin() + 3);
  EXPECT_EQ(displayNames(), rest);
  EXPECT_EQ(port_.folder, folderA_ + "/");

  commands_.pick("");
  EXPECT_EQ(displayNames(), rest);
}

TEST_F(CommandsTest, PickFolderIsIgnoredWhileAPickOrTheDialogRuns) {
  // A pick asked for from a pick's event break is ignored. So is one asked for while the dialog is
  // open. Both times folder A stays listed, and afterwards no pick is running.
  port_.onPendingEvents = [this] {
    commands_.pick(folderB_);
    return PickProgress::Continue;
  };
  commands_.pick(folderA_);
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(port_.folder, folderA_ + "/");

  port_.onPendingEvents = nullptr;
  port_.folderAnswers = {folderA_};
  port_.whileDialogIsOpen = [this] { commands_.pick(folderB_); };
  commands_.onBrowseClicked();
  EXPECT_EQ(displayNames(), kFolderAOrder);
  EXPECT_EQ(port_.folder, folderA_ + "/");
  EXPECT_FALSE(commands_.pickRunning());
}

TEST_F(CommandsTest, RowTipsNameTheLayerAndTheWinningKeyAlsoAfterDeletions) {
  // With no pick made, every row has an empty tip, whether an intro row, a row past them, or -1.
  for (std::int32_t row : {0, 3, -1}) EXPECT_EQ(commands_.displayRowTip(row), "") << row;

  pick(folderA_);
  // Deleting rows above and between shifts the display rows, not the work rows.
  for (std::int32_t row : {3, 0}) {
    port_.selectedRow = row;
    commands_.deleteSelectedFile();
  }
  ASSERT_TRUE(port_.boxes.empty());
  ASSERT_EQ(displayNames(), (std::vector<std::string>{"外套coat_c.img", "hair_a.IMG", "body.img", "unknown.img"}));
  const std::vector<std::string> tips = {
      "层级 2300,由关键字「coat_c」决定",
      "层级 2000,由关键字「hair_a」决定",
      "层级 90,由关键字「body」决定",
      "未匹配任何图层关键字,排在最后",
  };
  for (std::int32_t row = 0; row < 4; ++row) {
    EXPECT_EQ(commands_.displayRowTip(row), tips[static_cast<std::size_t>(row)]) << row;
  }
  // Row 4 is past the last row and has no tip.
  EXPECT_EQ(commands_.displayRowTip(4), "");

  pick(folderB_);
  // A new pick replaces the tips with those of the new folder.
  EXPECT_EQ(commands_.displayRowTip(0), "层级 2870,由关键字「belt_f」决定");
}

TEST_F(CommandsTest, MergeOrderTextIsTheNumberedListAsShown) {
  // mergeOrderText is empty before any pick and after a pick of a folder with no img files.
  // Otherwise it holds one "number, tab, name" line per shown row, each ending in a newline,
  // numbered as shown after deletions.
  EXPECT_EQ(commands_.mergeOrderText(), "");
  pick(folderA_);
  port_.selectedRow = 1;
  commands_.deleteSelectedFile();
  EXPECT_EQ(commands_.mergeOrderText(), "1\tshoes_f.img\n2\thair_a.IMG\n3\tcap_d.img\n4\tbody.img\n5\tunknown.img\n");

  pick(makeFolder("empty", {}));
  EXPECT_EQ(commands_.mergeOrderText(), "");
}

// Events run in every step of the pick, the listing and the filling of the
// list included; closing at any of them leaves no half-made pick.
TEST_F(CommandsTest, ClosingAtAnyStepOfAPickLeavesNothingBehind) {
  // Every event break of a normal pick must see an empty display list. The ASSERT_GT check
  // requires more breaks than twice the file count, so the listing and the filling both let events
  // through.
  port_.onPendingEvents = [this] {
    EXPECT_EQ(commands_.displayList().rowCount(), 0);
    return PickProgress::Continue;
  };
  pick(folderA_);
  const int calls = port_.pendingEventsCalls;
  ASSERT_GT(calls, 2 * static_cast<int>(kFolderAOrder.size()));
  // Each round first lists folder B so there is something to clear. It then abandons the pick of
  // folder A at break closeAt. Whatever step that break falls in, the edit box shows folder A,
  // both lists stay empty, and no pick is left running.
  for (int closeAt = 1; closeAt <= calls; ++closeAt) {
    SCOPED_TRACE(closeAt);
    pick(folderB_);
    port_.pendingEventsCalls = 0;
    port_.onPendingEvents = [&] {
      return port_.pendingEventsCalls == closeAt ? PickProgress::Abandon : PickProgress::Continue;
    };
    pick(folderA_);
    EXPECT_EQ(port_.pendingEventsCalls, closeAt);
    EXPECT_EQ(port_.folder, folderA_ + "/");
    EXPECT_EQ(commands_.displayList().rowCount(), 0);
    EXPECT_EQ(commands_.workTable().rowCount(), 0);
    EXPECT_FALSE(commands_.pickRunning());
    port_.onPendingEvents = nullptr;
  }
}

TEST_F(CommandsTest, LookalikeNamesShowApartAndEachDeletesOnlyItself) {
  // GBK-named files unpacked on Linux: each reads as bad bytes + the same tail.
  const std::string gbk = makeFolder("gbk", {"\xC9\xCF\xD2\xC2"
                                             "coat0001c.img",
                                             "\xCD\xE2\xCC\xD7"
                                             "coat0001c.img",
                                             "\xE4.img", "\xFF.img", "\xEF\xBF\xBD.img"});
  pick(gbk);
  // Both lookalike names show their bad bytes as backslash-x pairs, and so do the two lone bad
  // bytes. The one name that is valid UTF-8 shows as it is, so the five names differ on screen.
  const std::vector<std::string> shown = {
      "\\xC9\\xCF\\xD2\\xC2"
      "coat0001c.img",
      "\\xCD\\xE2\\xCC\\xD7"
      "coat0001c.img",
      "\xEF\xBF\xBD.img", "\\xE4.img", "\\xFF.img"};
  ASSERT_EQ(displayNames(), shown);
  const std::vector<std::string> onDisk = {
      "\xC9\xCF\xD2\xC2"
      "coat0001c.img",
      "\xCD\xE2\xCC\xD7"
      "coat0001c.img",
      "\xEF\xBF\xBD.img", "\xE4.img", "\xFF.img"};
  // Delete from the bottom up, each time the last row: every file goes, each by its own row.
  for (std::size_t left = onDisk.size(); left > 0; --left) {
    port_.selectedRow = static_cast<std::int32_t>(left - 1);
    commands_.deleteSelectedFile();
    EXPECT_TRUE(port_.boxes.empty());
    for (std::size_t i = 0; i < onDisk.size(); ++i)
      EXPECT_EQ(fs::exists(gbk + "/" + onDisk[i]), i < left - 1) << i << " with " << left << " left";
  }
}

TEST_F(CommandsTest, DeletionAfterTheFolderWasSwappedDeletesNothing) {
  pick(folderB_);
  // The picked folder is renamed, and a link to folder A is put at its old path, next to a file
  // named like row 0. A deletion that only rebuilt the path would hit folder A's file. Instead the
  // box reports failure, and both copies stay.
  fs::rename(folderB_, path("moved"));
  fs::create_directory_symlink(folderA_, folderB_);  // a folder holding other files
  std::ofstream(folderA_ + "/belt_f.img") << "x";
  port_.selectedRow = 0;
  commands_.deleteSelectedFile();
  EXPECT_EQ(port_.boxes, (std::vector<Box>{{"删除文件: [\u2068belt_f.img\u2069] 失败", "提示:"}}));
  EXPECT_TRUE(fs::exists(folderA_ + "/belt_f.img"));
  EXPECT_TRUE(fs::exists(path("moved/belt_f.img")));
  EXPECT_EQ(displayNames(), kFolderBOrder);
}

TEST_F(CommandsTest, FolderWithABadByteIsListedAndDeletedFromExactly) {
  // The folder name ends in a byte that is not UTF-8, and the edit box shows it escaped. Beside
  // it, a folder named by the lossy reading holds a file of the same name.
  const std::string odd = makeFolder("mods\xFF", {"cap0001a.img", "coat0001a.img"});
  makeFolder("mods\xEF\xBF\xBD", {"cap0001a.img"});  // what a lossy reading would reach
  pick(odd);
  EXPECT_EQ(port_.folder, root() + "/mods\\xFF/");
  ASSERT_EQ(commands_.displayList().rowCount(), 2);
  // The place of cap0001a.img is read from the list, not assumed.
  port_.selectedRow = commands_.displayList().getCell(0, display_column::name) == "cap0001a.img" ? 0 : 1;
  commands_.deleteSelectedFile();
  EXPECT_FALSE(fs::exists(odd + "/cap0001a.img"));
  // Only the file in the exact folder goes; the one in the lookalike folder stays.
  EXPECT_TRUE(fs::exists(path("mods\xEF\xBF\xBD/cap0001a.img")));
}

TEST_F(CommandsTest, FolderTheDialogCouldNotGiveExactlyIsRefused) {
  // With answersExact false, the dialog's answer is refused with the kFolderNotExact box. The
  // prompt and the ten intro rows stay.
  port_.answersExact = false;
  pick(folderA_);
  ASSERT_EQ(port_.boxes.size(), 1u);
  EXPECT_EQ(port_.boxes[0].text, texts::kFolderNotExact);
  EXPECT_EQ(port_.folder, texts::kFolderPrompt);
  EXPECT_EQ(commands_.displayList().rowCount(), 10);
}

}  // namespace
}  // namespace imgorder::ui
