#pragma once

#include <optional>

#include "files/folder_listing.h"

namespace imgorder::files {

// How a POSIX listing that may delete identifies its entries: as cheaply as
// the file system and the folder allow; by birth times wherever the file
// system has them, waiting for a folder just changed to be quiet; or each
// entry looked up as it is listed. The last two are there for tests to reach
// each scheme at will (entry_identity_posix.h tells the schemes).
enum class IdentityChoice { asTheFileSystemAllows, byBirthTimes, lookedUpPerEntry };

// listImgFiles with the identities chosen; none without a choice.
FolderListing listImgFilesPosix(const NativeName& folderPath, std::optional<IdentityChoice> identities,
                                const PendingEvents& processPendingEvents = {});

}  // namespace imgorder::files
