#pragma once

#include <optional>

#include "files/folder_listing.h"

namespace imgorder::files {

// How a POSIX listing that may delete identifies its entries: as cheaply as
// the file system allows, or each entry looked up as it is listed (what
// other file systems get, chosen here so that tests reach it on any).
enum class IdentityChoice { asTheFileSystemAllows, lookedUpPerEntry };

// listImgFiles with the identities chosen; none without a choice.
FolderListing listImgFilesPosix(const NativeName& folderPath, std::optional<IdentityChoice> identities,
                                const PendingEvents& processPendingEvents = {});

}  // namespace imgorder::files
