#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/row_ordering.h"
#include "engine/text_table.h"
#include "files/folder_listing.h"
#include "pick/folder_pick.h"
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
  const TextTable& workTable() const { return pick_.work; }
  const TextTable& layerTable() const { return layerTable_; }
  const files::FolderListing& listing() const { return *pick_.listing; }
  bool pickRunning() const { return pickRunning_; }

  // The whole road of a folder pick, from the dialog. Ignored while a pick is running.
  void onBrowseClicked();
  // The road of a pick after the dialog, for a folder chosen another way
  // (start argument, drop). Ignored while a pick is running; the empty path
  // changes nothing.
  void pick(const files::NativeName& folder);
  // Lists the picked folder again (F5); nothing before the first pick.
  void refresh();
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
  // Leaves nothing of the pick behind when the window abandons it.
  void pickAndShow(const files::NativeName& folder);
  // False when the window abandoned the pick.
  bool fillDisplayList(const PendingEvents& processPendingEvents);
  // Deletions shift display rows but leave the work table alone; the two
  // meet through the entry that both rows carry as their tag.
  std::optional<std::int32_t> workRowOf(std::int32_t displayRow) const;

  WindowPort& port_;
  // The last pick: its entries, with the folder opened for it, and its work
  // table. Before the display list, which reads the entries' names.
  pick::PickResult pick_;
  DisplayList displayList_;
  // For the rows' tooltips.
  TextTable layerTable_;
  const SortSelection sortSelection_{};
  files::NativeName pickedFolder_;
  bool pickRunning_ = false;
};

}  // namespace imgorder::ui
