#pragma once

#include <cstddef>
#include <system_error>

#include "files/folder_listing.h"

namespace imgorder::files {

// Why a listed entry was not deleted, beyond what the platform reports.
enum class DeletionError {
  notListed = 1,  // no such entry in the listing (no row, or no pick yet)
  entryReplaced,  // the name now leads to something else than what was listed
};
const std::error_category& deletionCategory() noexcept;
std::error_code make_error_code(DeletionError error) noexcept;

// Removes `listing.entries[index]` exactly: through the folder opened for the
// listing, and only while its name still leads to the listed entry (same
// identity) and that entry is not a folder. A symbolic link goes, never its
// target. Anything else deletes nothing. Returns the error, empty on success.
std::error_code deleteListedEntry(const FolderListing& listing, std::size_t index);

}  // namespace imgorder::files

template <>
struct std::is_error_code_enum<imgorder::files::DeletionError> : std::true_type {};
