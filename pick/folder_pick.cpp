/*
 * Lists a folder's img files, then fills and sorts a work table from their engine texts. The
 * table's rows name entries by tag, the entry's index in the listing. So a result that keeps its
 * table must also keep the listing those tags index.
 */
#include "pick/folder_pick.h"

#include "engine/layer_table.h"
#include "engine/tables.h"
#include "engine/work_table.h"

namespace imgorder::pick {

PickResult::PickResult() : work(makeWorkTable()) {}

PickResult pickFolder(const files::NativeName& folder, SortSelection selection, files::Identities identities,
                      const PendingEvents& processPendingEvents) {
  // Nothing half-made leaves: an abandoned pick gives an empty result.
  auto listing = std::make_unique<files::FolderListing>(files::listImgFiles(folder, identities, processPendingEvents));
  if (listing->abandoned) return {};
  PickResult result;
  // An unreadable or empty folder keeps its listing and error but never loads the layer table or
  // fills the work table.
  if (listing->error || listing->entries.empty()) {
    result.outcome = listing->error ? PickOutcome::unreadable : PickOutcome::noFiles;
    result.error = listing->error;
    result.listing = std::move(listing);
    return result;
  }
  TextTable layers = makeLayerTable();
  loadLayerTable(layers);
  const files::FolderListing& entries = *listing;
  // The lambda refers to the listing's entries, not to the unique_ptr. Moving the pointer into the
  // result later leaves those entries where they are.
  const auto nameAt = [&entries](std::int32_t tag) { return entries.entries[static_cast<std::size_t>(tag)].text; };
  if (!fillWorkTable(result.work, layers, static_cast<std::int32_t>(entries.entries.size()), nameAt,
                     processPendingEvents) ||
      !sortWorkTable(result.work, selection, processPendingEvents)) {
    // A fill or sort that returns false discards the partial table and the listing alike.
    return {};
  }
  result.outcome = PickOutcome::listed;
  result.listing = std::move(listing);
  return result;
}

}  // namespace imgorder::pick
