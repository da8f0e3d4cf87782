#pragma once

#include <cstdint>
#include <string>

#include "engine/row_ordering.h"
#include "engine/text_table.h"
#include "files/folder_listing.h"
#include "ui/commands/display_list.h"
#include "ui/commands/window_port.h"

namespace imgorder::ui {

// The window's state and the user's commands, free of any toolkit. Owns the
// three tables; talks to the window only through its port.
//
// Every work-table and display-list row that shows a file carries, as its row
// tag, the index of its entry in the listing of the pick; a deletion goes
// through that entry and nothing else.
class MainCommands {
 public:
  // Fills the display list with the introduction rows.
  explicit MainCommands(WindowPort& port);

  MainCommands(const MainCommands&) = delete;
  MainCommands& operator=(const MainCommands&) = delete;

  DisplayList& displayList() { return displayList_; }
  const DisplayList& displayList() const { return displayList_; }
  const TextTable& workTable() const { return workTable_; }
  const TextTable& layerTable() const { return layerTable_; }
  const files::FolderListing& listing() const { return listing_; }
  SortSelection sortSelection() const { return sortSelection_; }
  bool pickRunning() const { return pickRunning_; }

  // The whole road of a folder pick, from the dialog. Ignored while a pick is running.
  void onBrowseClicked();
  // The road of a pick after the dialog, for a folder chosen another way
  // (start argument, drop, F5). The empty path changes nothing.
  void pickFolder(const files::NativeName& folder);
  // The last picked folder, exact, with its final separator; empty before the first pick.
  const files::NativeName& pickedFolder() const { return pickedFolder_; }
  // Orders the work table only; the display list follows at the next pick.
  void onSortClicked();
  // Deletes the selected row's file; on failure tells the user and changes nothing.
  void deleteSelectedFile();
  void onOnTopClicked(bool checked);

  // Why a display row stands where it does: its layer number and the layer key
  // that won, or that none matched. Empty for a row that shows no listed file.
  std::string displayRowTip(std::int32_t displayRow) const;
  // "N<TAB>NAME" per display row, top to bottom, each line ended by "\n";
  // empty before the first pick.
  std::string mergeOrderText() const;

 private:
  void runPick(const files::NativeName& folder);
  // Leaves nothing of the pick behind when the window abandons it.
  void runPipeline(const files::NativeName& folder);
  // False when the window abandoned the pick.
  bool fillDisplayList(const PendingEvents& processPendingEvents);
  // Deletions shift display rows but leave the work table alone; the two
  // meet through the entry that both rows carry as their tag.
  std::int32_t workRowOf(std::int32_t displayRow) const;

  WindowPort& port_;
  // The entries of the last pick, with the folder opened for it; the display
  // list reads their names.
  files::FolderListing listing_;
  DisplayList displayList_;
  TextTable workTable_;
  TextTable layerTable_;
  const SortSelection sortSelection_{};
  files::NativeName pickedFolder_;
  bool pickRunning_ = false;
};

}  // namespace imgorder::ui
