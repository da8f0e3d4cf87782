#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <system_error>

#include "files/folder_entry.h"

namespace imgorder::files {

// A folder is known by device and inode: while its descriptor is open, its
// inode number cannot go to another file.
EntryIdentity folderIdentity(const struct statx& status);

// How a listing tells a listed entry from whatever later comes to bear its
// name.
//
// Where the file system stamps each file's birth from this kernel's clock
// and no one can set it (ext4, XFS, Btrfs, tmpfs, F2FS, bcachefs), the
// directory's own inode number is enough, at no cost per entry. The listing
// reads the coarse clock, `bornBefore`, before it reads the directory. An
// entry found at deletion with the listed inode number and a birth time
// before that moment is the listed file: had the listed file gone and its
// number gone to a new one, that new file would have been born after the
// directory was read, and a birth time is never behind the coarse clock
// (it is the coarse clock, or a precise reading taken since). The listed
// files themselves must be born before `bornBefore`, or they could not be
// deleted: so this scheme is taken only when the folder last changed before
// it, for every entry came in by a change of the folder no earlier than its
// birth. A folder changed within the current clock tick (a few
// milliseconds) gets the per-entry look-up. Files born while the listing
// runs are refused. What this cannot see is the clock set back between the
// listing and the deletion; the deletion refuses while the clock still
// reads before `bornBefore`.
//
// Elsewhere (network and user-space file systems, whose times come from
// another clock or can be set), each entry is looked up as it is listed:
// the file system's handle (inode and generation number), or where it gives
// none (overlayfs) inode and birth time, which no change of content or mode
// touches, or inode and change time where even that is missing.
struct IdentityScheme {
  std::optional<timespec> bornBefore;  // empty: identities looked up per entry
};

// The scheme for the folder open as `folder`. `waitForQuiet` waits (about a
// clock tick) for a folder changed within the current one to be taken by
// birth times all the same, for tests to reach that scheme at will.
IdentityScheme identitySchemeFor(int folder, bool waitForQuiet);

// The identity of `name` in `folder` under the per-entry scheme; `known` its
// status (looked up without following links) if the caller has it. Empty,
// with errno set, when the entry cannot be looked up.
std::optional<EntryIdentity> lookedUpIdentity(int folder, const char* name, const struct statx* known);

// The identity under the birth scheme: the directory's inode number.
EntryIdentity directoryIdentity(const struct statx& folderStatus, std::uint64_t inode);

// Whether `name` in `folder` leads to the listed entry, no folder, right now:
// empty when it does. Its last system call is the last look-up before a
// deletion, so nothing else should come between it and the unlink.
std::error_code checkListedEntry(int folder, const char* name, const EntryIdentity& listed,
                                 const IdentityScheme& scheme);

// Status as fstatat gives it, with the birth time where there is one.
int statusOf(int folder, const char* name, int flags, struct statx& status);

}  // namespace imgorder::files
