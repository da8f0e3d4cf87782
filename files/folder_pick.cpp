#include "files/folder_pick.h"

#include "engine/layer_table.h"
#include "engine/work_table.h"

namespace imgorder::files {

PickOutcome runPick(const NativeName& folder, SortSelection selection, FolderListing& listing, TextTable& work,
                    TextTable& layers, const PendingEvents& processPendingEvents) {
  work.clearRows();
  listing = {};  // before the new listing, not after: one folder in memory at a time
  loadLayerTable(layers);
  listing = listImgFiles(folder, processPendingEvents);
  const bool listed =
      listing.error != std::errc::operation_canceled &&
      (listing.entries.empty() ||
       (fillWorkTable(
            work, layers, static_cast<std::int32_t>(listing.entries.size()),
            [&listing](std::int32_t tag) { return listing.entries[static_cast<std::size_t>(tag)].text; },
            processPendingEvents) &&
        sortWorkTable(work, selection, processPendingEvents)));
  if (!listed) {
    // Leave no half-made pick behind.
    work.clearRows();
    listing = {};
    return PickOutcome::abandoned;
  }
  return listing.entries.empty() ? PickOutcome::noFiles : PickOutcome::listed;
}

}  // namespace imgorder::files
