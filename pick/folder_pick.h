#pragma once

#include <memory>
#include <string_view>
#include <system_error>

#include "engine/row_ordering.h"
#include "engine/text_table.h"
#include "events/pending_events.h"
#include "files/folder_listing.h"

namespace imgorder::pick {

// How a pick ended.
enum class PickOutcome {
  listed,   // the work table holds the folder's files in merge order
  noFiles,  // the folder holds no .img file
  // The folder could not be read, or an entry in it could not be looked up
  // (the listing's unreadableEntry): PickResult::error says why.
  unreadable,
  abandoned,  // the front end abandoned it
};

// What a pick leaves: every front end reads it the same way. Only a listed
// pick has rows; an abandoned one leaves an empty listing too.
struct PickResult {
  PickOutcome outcome = PickOutcome::abandoned;
  std::error_code error;  // set for unreadable only
  // The folder's entries. On the heap, so that the work table's names, read
  // from it, stay where they are when the result moves.
  std::unique_ptr<const files::FolderListing> listing = std::make_unique<const files::FolderListing>();
  // One row per entry in merge order; each row's tag is its entry's index.
  TextTable work;

  PickResult();
};

// The one road of a pick, for the window, the lister and the benchmark alike:
// list the folder, derive each name's key, match layers, order the rows. Lets
// the front end handle events between items and between pieces of each step.
// A pick that will delete nothing (the lister's) needs no identities.
PickResult pickFolder(const files::NativeName& folder, SortSelection selection, files::Identities identities,
                      const PendingEvents& processPendingEvents = {});

// What the user is told when a pick finds no .img file.
inline constexpr std::string_view kNoFilesMessage = "该目录下未发现img文件。";

}  // namespace imgorder::pick
