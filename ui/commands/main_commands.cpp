#include "ui/commands/main_commands.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/layer_matching.h"
#include "engine/tables.h"
#include "files/file_deletion.h"
#include "files/folder_pick.h"
#include "files/name_display.h"
#include "files/name_encoding.h"
#include "files/native_path.h"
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
    : port_(port), displayList_(makeDisplayList()), workTable_(makeWorkTable()), layerTable_(makeLayerTable()) {
  for (std::string_view row : texts::kIntroRows) {
    displayList_.setCell(displayList_.appendRow(), display_column::name, row);
  }
}

void MainCommands::onBrowseClicked() {
  // A pick lets the window handle events; a second one would mix two folders.
  if (pickRunning_) return;
  FlagGuard running(pickRunning_);

  const FolderChoice choice = port_.browseForFolder(std::string(texts::kBrowseInstruction));
  if (choice.path.empty()) return;
  if (!choice.exact) {
    port_.showMessageBox(std::string(texts::kFolderNotExact), kStopOkStyle, std::string(texts::kDeleteFailedCaption));
    return;
  }
  runPick(choice.path);
}

void MainCommands::pickFolder(const files::NativeName& folder) {
  if (pickRunning_ || folder.empty()) return;
  FlagGuard running(pickRunning_);
  runPick(folder);
}

void MainCommands::runPick(const files::NativeName& chosen) {
  // `chosen` may be pickedFolder_ itself (F5): it is read once, before it changes.
  const files::NativeName folder = files::withTrailingSeparator(chosen);
  port_.setFolderText(files::displayName(folder));
  pickedFolder_ = folder;
  runPipeline(folder);
}

void MainCommands::runPipeline(const files::NativeName& folder) {
  displayList_.clearRows();
  const PendingEvents processPendingEvents = [this] { return port_.processPendingEvents(); };
  const files::PickOutcome outcome =
      files::runPick(folder, sortSelection_, listing_, workTable_, layerTable_, processPendingEvents);
  if (outcome == files::PickOutcome::abandoned) return;
  if (outcome == files::PickOutcome::noFiles) {
    port_.showMessageBox(std::string(texts::kNoFilesMessage), kStopOkStyle, "");
  }
  if (!fillDisplayList(processPendingEvents)) {
    // The window is going away: leave no half-made pick behind.
    workTable_.clearRows();
    listing_ = {};
  }
}

void MainCommands::onSortClicked() { sortWorkTable(workTable_, sortSelection_); }

bool MainCommands::fillDisplayList(const PendingEvents& processPendingEvents) {
  // Filled out of sight and then shown whole: the window may handle events
  // meanwhile, and its list never shows half a folder.
  TextTable rows = makeDisplayList();
  // A name shows as itself unless it needs escaping; only those few are kept.
  rows.setColumnSource(display_column::name,
                       [this](std::int32_t entry) { return listing_.entries[static_cast<std::size_t>(entry)].name; });
  const std::int32_t count = workTable_.rowCount();
  for (std::int32_t i = 0; i < count; ++i) {
    if (!keepGoing(processPendingEvents)) return false;
    const std::int32_t entry = workTable_.rowTag(i);
    const std::int32_t row = rows.appendRow();
    rows.setRowTag(row, entry);
    const std::string_view name = listing_.entries[static_cast<std::size_t>(entry)].name;
    if (files::needsEscaping(name)) rows.setCell(row, display_column::name, files::displayName(name));
    rows.setCell(row, display_column::number, std::to_string(i + 1));
  }
  displayList_.takeRows(std::move(rows));
  return true;
}

void MainCommands::renumberDisplayList(std::int32_t fromRow) {
  const std::int32_t count = displayList_.rowCount();
  for (std::int32_t i = std::max(fromRow, 0); i < count; ++i) {
    displayList_.setCell(i, display_column::number, std::to_string(i + 1));
  }
}

void MainCommands::deleteSelectedFile() {
  const std::int32_t row = port_.selectedDisplayRow();
  const std::string shown = displayList_.getCell(row, display_column::name);
  const std::int32_t entry = displayList_.rowTag(row);
  // Rows that show no listed file (introduction rows, no row at all) and any
  // row while a pick runs delete nothing.
  const std::error_code failure = (entry < 0 || pickRunning_)
                                      ? files::make_error_code(files::DeletionError::notListed)
                                      : files::deleteListedEntry(listing_, static_cast<std::size_t>(entry));
  if (failure) {
    port_.showMessageBox(
        std::string(texts::kDeleteFailedBefore) + files::isolated(shown) + std::string(texts::kDeleteFailedAfter),
        kStopOkStyle, std::string(texts::kDeleteFailedCaption));
    return;
  }
  displayList_.deleteRow(row);
  renumberDisplayList(row);
}

void MainCommands::onOnTopClicked(bool checked) { port_.setAlwaysOnTop(checked); }

std::int32_t MainCommands::workRowOf(std::int32_t displayRow) const {
  // While a pick runs, no display row shows a file of the work table.
  const std::int32_t entry = displayList_.rowTag(displayRow);
  if (entry < 0 || pickRunning_) return -1;
  // One search per tooltip asked for; nothing to keep in step with deletions.
  for (std::int32_t row = 0; row < workTable_.rowCount(); ++row) {
    if (workTable_.rowTag(row) == entry) return row;
  }
  return -1;
}

std::string MainCommands::displayRowTip(std::int32_t displayRow) const {
  const std::int32_t workRow = workRowOf(displayRow);
  if (workRow == -1) return {};
  const std::int32_t layerRow = winningLayerRow(workTable_.cell(workRow, work_column::nameKey), layerTable_);
  if (layerRow == -1) return std::string(texts::kRowTipNoKey);
  return std::string(texts::kRowTipLayer) + files::engineTextToUtf8(workTable_.cell(workRow, work_column::layer)) +
         std::string(texts::kRowTipKeyBefore) + files::engineTextToUtf8(layerTable_.cell(layerRow, layer_column::key)) +
         std::string(texts::kRowTipKeyAfter);
}

std::string MainCommands::mergeOrderText() const {
  if (pickedFolder_.empty()) return {};
  std::string text;
  for (std::int32_t row = 0; row < displayList_.rowCount(); ++row) {
    text += displayList_.cell(row, display_column::number);
    text += '\t';
    text += displayList_.cell(row, display_column::name);  // already display text
    text += '\n';
  }
  return text;
}

}  // namespace imgorder::ui
