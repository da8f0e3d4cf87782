#include "ui/commands/main_commands.h"

#include <string_view>

#include "engine/layer_matching.h"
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
  if (pickRunning_) return;
  std::string folder;
  {
    // Nothing else may start a pick while the dialog is open.
    FlagGuard choosing(pickRunning_);
    folder = port_.browseForFolder(std::string(texts::kBrowseInstruction));
  }
  pickFolder(folder);
}

void MainCommands::pickFolder(const std::string& chosen) {
  // A pick lets the window handle events; a second one would mix two folders.
  if (pickRunning_ || chosen.empty()) return;
  FlagGuard running(pickRunning_);

  std::string folder = chosen;  // `chosen` may be pickedFolder_ itself
  if (folder.back() != '/') folder += '/';
  port_.setFolderText(folder);
  pickedFolder_ = folder;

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
    const std::int32_t row = displayList_.appendRow();
    displayList_.setCell(row, display_column::name, workTable_.cell(i, work_column::name));
    displayList_.setItemValue(row, i);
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
  const std::string folder = pickedFolder_.empty() ? std::string() : port_.folderText();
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

std::int32_t MainCommands::workRowOf(std::int32_t displayRow) const {
  // Before the first pick and while one runs, no display row shows a listed file.
  if (pickedFolder_.empty() || pickRunning_) return -1;
  if (displayRow < 0 || displayRow >= displayList_.rowCount()) return -1;
  const std::int32_t workRow = displayList_.itemValue(displayRow);
  return workRow < workTable_.rowCount() ? workRow : -1;
}

std::string MainCommands::displayRowTip(std::int32_t displayRow) const {
  const std::int32_t workRow = workRowOf(displayRow);
  if (workRow == -1) return {};
  const std::int32_t layerRow = winningLayerRow(workTable_.cell(workRow, work_column::nameKey),
                                                layerTable_);
  if (layerRow == -1) return std::string(texts::kRowTipNoKey);
  return std::string(texts::kRowTipLayer) +
         files::toDisplayText(workTable_.cell(workRow, work_column::layer)) +
         std::string(texts::kRowTipKeyBefore) +
         files::toDisplayText(layerTable_.cell(layerRow, layer_column::key)) +
         std::string(texts::kRowTipKeyAfter);
}

std::string MainCommands::mergeOrderText() const {
  if (pickedFolder_.empty()) return {};
  std::string text;
  for (std::int32_t row = 0; row < displayList_.rowCount(); ++row) {
    text += displayList_.cell(row, display_column::number);
    text += '\t';
    text += files::toDisplayText(displayList_.cell(row, display_column::name));
    text += '\n';
  }
  return text;
}

}  // namespace imgorder::ui
