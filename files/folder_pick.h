#pragma once

#include "engine/pending_events.h"
#include "engine/row_ordering.h"
#include "engine/text_table.h"
#include "files/folder_listing.h"

namespace imgorder::files {

// How a pick ended.
enum class PickOutcome {
  listed,     // the work table holds the folder's files in merge order
  noFiles,    // the folder has no .img file, or could not be read (listing.error says which)
  abandoned,  // the front end abandoned it: the work table is empty
};

// The one road of a pick, for the window, the lister and the benchmark alike:
// list the folder, derive each name's key, match layers, order the rows.
// `listing` receives the folder's entries; the work table's rows carry their
// entry's index as row tag and read their names from `listing`, which must
// therefore outlive them. Lets the front end handle events between items and
// between pieces of each step. A pick that will delete nothing (the lister's)
// needs no identities.
PickOutcome runPick(const NativeName& folder, SortSelection selection, FolderListing& listing, TextTable& work,
                    TextTable& layers, const PendingEvents& processPendingEvents = {},
                    Identities identities = Identities::needed);

}  // namespace imgorder::files
