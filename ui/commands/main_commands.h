#pragma once

#include <cstdint>
#include <string>

#include "engine/row_ordering.h"
#include "engine/text_table.h"
#include "files/folder_listing.h"
#include "ui/commands/window_port.h"

namespace imgorder::ui {

// The window's state and the user's commands, free of any toolkit. Owns the
// three tables; talks to the window only through its port.
class MainCommands {
 public:
  // Fills the display list with the introduction rows.
  explicit MainCommands(WindowPort& port);

  MainCommands(const MainCommands&) = delete;
  MainCommands& operator=(const MainCommands&) = delete;

  TextTable& displayList() { return displayList_; }
  const TextTable& displayList() const { return displayList_; }
  const TextTable& workTable() const { return workTable_; }
  const TextTable& layerTable() const { return layerTable_; }
  SortSelection sortSelection() const { return sortSelection_; }
  bool pickRunning() const { return pickRunning_; }

  // The folder dialog, then pickFolder with its answer. Ignored while a pick is running.
  void onBrowseClicked();
  // The road of a pick from the point where the dialog has answered: the empty
  // text changes nothing. Ignored while a pick is running.
  void pickFolder(const std::string& folder);
  // The last picked folder with its final "/", or empty before the first pick.
  const std::string& pickedFolder() const { return pickedFolder_; }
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
  // False when the window abandoned the pick.
  bool runPipeline(const std::string& folder);
  void fillDisplayList();
  void renumberDisplayList();
  // Deletions shift display rows but leave the work table alone; each display
  // row keeps its work row in its item value.
  std::int32_t workRowOf(std::int32_t displayRow) const;

  WindowPort& port_;
  TextTable displayList_;
  TextTable workTable_;
  TextTable layerTable_;
  const SortSelection sortSelection_{};
  // Maps the listed engine texts back to the names on the disk.
  files::FolderListing listing_;
  std::string pickedFolder_;
  bool pickRunning_ = false;
};

}  // namespace imgorder::ui
