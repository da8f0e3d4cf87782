#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <winternl.h>

#include <string_view>

namespace imgorder::files {

// ntdll's own calls, for what Win32 cannot say: a name relative to an open
// folder, read without any path parsing, as openat does on POSIX.

// Opens `name` inside the folder `folder` was opened on, the entry itself (a
// reparse point is not followed). The name is taken as it is: no device
// names, no trimmed dots or spaces, no "..". Every kind of sharing is
// allowed. `handle` is left invalid on failure.
NTSTATUS openInFolder(HANDLE folder, std::wstring_view name, ACCESS_MASK access, HANDLE& handle);

// The next batch of a folder's entries as FILE_ID_BOTH_DIR_INFO records, at
// most `size` bytes of them; STATUS_NO_MORE_FILES past the last.
NTSTATUS readFolderBatch(HANDLE folder, void* buffer, ULONG size, bool restart);

}  // namespace imgorder::files
