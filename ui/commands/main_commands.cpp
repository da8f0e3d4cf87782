#include "ui/commands/main_commands.h"

#include <string_view>

#include "engine/layer_matching.h"
#include "engine/layer_table.h"
#include "engine/tables.h"
#include "files/file_deletion.h"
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
    : port_(port), displayList_(listing().entries), layerTable_(makeLayerTable()) {
  loadLayerTable(layerTable_);
  for (std::string_view row : texts::kIntroRows) displayList_.appendText(row);
}

void MainCommands::onBrowseClicked() {
  // A pick lets the window handle events; a second one would mix two folders.
  if (pickRunning_) return;
  FlagGuard running(pickRunning_);

  const FolderChoice choice = port_.browseForFolder(std::string(texts::kBrowseInstruction));
  if (choice.path.empty()) return;
  if (!choice.exact) {
    port_.showStopBox(std::string(texts::kFolderNotExact), std::string(texts::kNoticeCaption));
    return;
  }
  pickAndShow(choice.path);
}

void MainCommands::pick(const files::NativeName& folder) {
  if (pickRunning_ || folder.empty()) return;
  FlagGuard running(pickRunning_);
  pickAndShow(folder);
}

void MainCommands::refresh() { pick(pickedFolder_); }

void MainCommands::pickAndShow(const files::NativeName& chosen) {
  // `chosen` may be pickedFolder_ itself (F5): it is read once, before it changes.
  const files::NativeName folder = files::withTrailingSeparator(chosen);
  port_.setFolderText(files::displayName(folder));
  pickedFolder_ = folder;
  displayList_.clearRows();
  pick_ = {};  // before the new pick, not after: one folder in memory at a time
  const PendingEvents processPendingEvents = [this] { return port_.processPendingEvents(); };
  pick_ = pick::pickFolder(folder, sortSelection_, files::Identities::needed, processPendingEvents);
  switch (pick_.outcome) {
    case pick::PickOutcome::abandoned:
      return;
    case pick::PickOutcome::unreadable:
      // An unreadable folder is told as an empty one; an entry that could
      // not be looked up is named, since the folder itself was readable.
      if (const files::NativeName& entry = listing().unreadableEntry; !entry.empty()) {
        port_.showStopBox(std::string(texts::kEntryUnreadableBefore) + files::isolated(files::displayName(entry)) +
                              std::string(texts::kEntryUnreadableAfter),
                          std::string(texts::kNoticeCaption));
        break;
      }
      [[fallthrough]];
    case pick::PickOutcome::noFiles:
      port_.showStopBox(std::string(pick::kNoFilesMessage), "");
      break;
    case pick::PickOutcome::listed:
      break;
  }
  // The window is going away: leave no half-made pick behind.
  if (!fillDisplayList(processPendingEvents)) pick_ = {};
}

void MainCommands::onSortClicked() { sortWorkTable(pick_.work, sortSelection_); }

bool MainCommands::fillDisplayList(const PendingEvents& processPendingEvents) {
  // Filled out of sight and then shown whole: the window may handle events
  // meanwhile, and its list never shows half a folder.
  DisplayList rows(listing().entries);
  const std::int32_t count = workTable().rowCount();
  for (std::int32_t i = 0; i < count; ++i) {
    if (!keepGoing(processPendingEvents)) return false;
    rows.appendEntry(workTable().rowTag(i));
  }
  displayList_.takeRows(std::move(rows));
  return true;
}

void MainCommands::deleteSelectedFile() {
  const std::optional<std::int32_t> selected = port_.selectedDisplayRow();
  const std::string shown = selected ? displayList_.getCell(*selected, display_column::name) : std::string();
  const std::int32_t entry = selected ? displayList_.rowTag(*selected) : -1;
  // Rows that show no listed file (introduction rows, no row at all) and any
  // row while a pick runs delete nothing.
  const std::error_code failure = (entry < 0 || pickRunning_)
                                      ? files::make_error_code(files::DeletionError::notListed)
                                      : files::deleteListedEntry(listing(), static_cast<std::size_t>(entry));
  if (failure) {
    port_.showStopBox(
        std::string(texts::kDeleteFailedBefore) + files::isolated(shown) + std::string(texts::kDeleteFailedAfter),
        std::string(texts::kNoticeCaption));
    return;
  }
  // The rows below move up a place, and their numbers, being their places, with them.
  displayList_.deleteRow(*selected);
}

void MainCommands::onOnTopClicked(bool checked) { port_.setAlwaysOnTop(checked); }

std::optional<std::int32_t> MainCommands::workRowOf(std::int32_t displayRow) const {
  // While a pick runs, no display row shows a file of the work table.
  const std::int32_t entry = displayList_.rowTag(displayRow);
  if (entry < 0 || pickRunning_) return std::nullopt;
  // One search per tooltip asked for; nothing to keep in step with deletions.
  for (std::int32_t row = 0; row < workTable().rowCount(); ++row) {
    if (workTable().rowTag(row) == entry) return row;
  }
  return std::nullopt;
}

std::string MainCommands::displayRowTip(std::int32_t displayRow) const {
  const std::optional<std::int32_t> workRow = workRowOf(displayRow);
  if (!workRow) return {};
  const std::optional<std::int32_t> layerRow =
      winningLayerRow(workTable().cell(*workRow, work_column::nameKey), layerTable_);
  if (!layerRow) return std::string(texts::kRowTipNoKey);
  return std::string(texts::kRowTipLayer) + files::engineTextToUtf8(workTable().cell(*workRow, work_column::layer)) +
         std::string(texts::kRowTipKeyBefore) +
         files::engineTextToUtf8(layerTable_.cell(*layerRow, layer_column::key)) + std::string(texts::kRowTipKeyAfter);
}

std::string MainCommands::mergeOrderText() const {
  if (pickedFolder_.empty()) return {};
  std::string text;
  for (std::int32_t row = 0; row < displayList_.rowCount(); ++row) {
    displayList_.appendCell(row, display_column::number, text);
    text += '\t';
    displayList_.appendCell(row, display_column::name, text);  // already display text
    text += '\n';
  }
  return text;
}

}  // namespace imgorder::ui
