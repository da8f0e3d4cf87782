/*
 * Runs one pick. It clears the work table and the last listing, loads the layer table and lists
 * the folder. It then fills the work table from the entries' texts and sorts it.
 */
#include "files/folder_pick.h"

#include "engine/layer_table.h"
#include "engine/work_table.h"

namespace imgorder::files {

PickOutcome runPick(const NativeName& folder, SortSelection selection, FolderListing& listing, TextTable& work,
                    TextTable& layers, const PendingEvents& processPendingEvents, Identities identities) {
  work.clearRows();
  listing = {};  // before the new listing, not after: one folder in memory at a time
  loadLayerTable(layers);
  // Leaves no half-made pick behind.
  auto abandon = [&] {
    work.clearRows();
    listing = {};
    return PickOutcome::abandoned;
  };
  listing = listImgFiles(folder, identities, processPendingEvents);
  if (listing.error == std::errc::operation_canceled) return abandon();
  // An unreadable or abandoned listing has no entries, so it ends here; listing.error or
  // listing.abandoned tells which.
  if (listing.entries.empty()) return PickOutcome::noFiles;
  // A row's tag is its entry's index, so the row reads its name from the listing in place.
  const auto nameAt = [&listing](std::int32_t tag) { return listing.entries[static_cast<std::size_t>(tag)].text; };
  if (!fillWorkTable(work, layers, static_cast<std::int32_t>(listing.entries.size()), nameAt, processPendingEvents) ||
      !sortWorkTable(work, selection, processPendingEvents)) {
    return abandon();
  }
  return PickOutcome::listed;
}

}  // namespace imgorder::files
