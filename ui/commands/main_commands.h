#pragma once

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

  // The whole road of a folder pick. Ignored while a pick is running.
  void onBrowseClicked();
  // Orders the work table only; the display list follows at the next pick.
  void onSortClicked();
  // Deletes the selected row's file; on failure tells the user and changes nothing.
  void deleteSelectedFile();
  void onOnTopClicked(bool checked);

 private:
  // False when the window abandoned the pick.
  bool runPipeline(const std::string& folder);
  void fillDisplayList();
  void renumberDisplayList();

  WindowPort& port_;
  TextTable displayList_;
  TextTable workTable_;
  TextTable layerTable_;
  const SortSelection sortSelection_{};
  // Maps the listed engine texts back to the names on the disk.
  files::FolderListing listing_;
  bool folderPicked_ = false;
  bool pickRunning_ = false;
};

}  // namespace imgorder::ui
