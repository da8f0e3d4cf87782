#include "ui/commands/main_commands.h"

#include <string_view>

#include "engine/layer_table.h"
#include "engine/tables.h"
#include "engine/work_table.h"
#include "files/file_deletion.h"
#include "files/name_encoding.h"
#include "ui/commands/window_texts.h"

namespace imgorder::ui {

namespace {

// Clears a flag however the scope is left.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

MainCommands::MainCommands(WindowPort& port)
    : port_(port),
      displayList_(makeDisplayList()),
      workTable_(makeWorkTable()),
      layerTable_(makeLayerTable()) {
  for (std::string_view row : texts::kIntroRows) {
    displayList_.setCell(displayList_.appendRow(), display_column::name,
                         files::toEngineText(row));
  }
}

void MainCommands::onBrowseClicked() {
  // A pick lets the window handle events; a second one would mix two folders.
  if (pickRunning_) return;
  FlagGuard running(pickRunning_);

  std::string folder = port_.browseForFolder(std::string(texts::kBrowseInstruction));
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  port_.setFolderText(folder);
  folderPicked_ = true;

  if (!runPipeline(folder)) return;
  TextTable::Batch batch(displayList_);
  renumberDisplayList();
}

bool MainCommands::runPipeline(const std::string& folder) {
  displayList_.clearRows();
  workTable_.clearRows();
  loadLayerTable(layerTable_);

  listing_ = files::listImgFiles(folder);
  if (listing_.files.empty()) {
    port_.showMessageBox(std::string(texts::kNoFilesMessage), kStopOkStyle, "");
  } else if (!fillWorkTable(workTable_, layerTable_, listing_.texts(),
                            [this] { return port_.processPendingEvents(); })) {
    // The window is going away: leave no half-filled pick behind.
    workTable_.clearRows();
    listing_ = {};
    return false;
  }
  onSortClicked();
  fillDisplayList();
  return true;
}

void MainCommands::onSortClicked() { sortWorkTable(workTable_, sortSelection_); }

void MainCommands::fillDisplayList() {
  TextTable::Batch batch(displayList_);
  const std::int32_t count = workTable_.rowCount();
  for (std::int32_t i = 0; i < count; ++i) {
    displayList_.setCell(displayList_.appendRow(), display_column::name,
                         workTable_.cell(i, work_column::name));
  }
}

void MainCommands::renumberDisplayList() {
  const std::int32_t count = displayList_.rowCount();
  for (std::int32_t i = 0; i < count; ++i) {
    displayList_.setCell(i, display_column::number, std::to_string(i + 1));
  }
}

void MainCommands::deleteSelectedFile() {
  const std::string name = displayList_.getCell(port_.selectedDisplayRow(), display_column::name);
  // Before the first pick the edit box holds its prompt, not a folder.
  const std::string folder = folderPicked_ ? port_.folderText() : std::string();
  // Only a listed file may go; anything else gets an empty name, which fails.
  const std::string fileSystemName = listing_.fileSystemName(name).value_or(std::string());

  const std::error_code failure = files::deleteListedFile(folder, fileSystemName);
  if (failure) {
    port_.showMessageBox(std::string(texts::kDeleteFailedBefore) + files::toDisplayText(name) +
                             std::string(texts::kDeleteFailedAfter),
                         kStopOkStyle, std::string(texts::kDeleteFailedCaption));
    return;
  }
  displayList_.deleteRow(port_.selectedDisplayRow());
  renumberDisplayList();
}

void MainCommands::onOnTopClicked(bool checked) { port_.setAlwaysOnTop(checked); }

}  // namespace imgorder::ui
