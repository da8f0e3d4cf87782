#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/commands/window_port.h"

namespace imgorder::win32 {

// Shows a folder dialog owned by `owner` (may be null), opened on
// `startFolder` (nothing chosen when empty), and returns what the user chose.
// Tests put their own in place of the shell's.
using FolderChooser =
    std::function<ui::FolderChoice(HWND owner, const std::wstring& instruction, const std::wstring& startFolder)>;

// The shell's folder dialog: the whole namespace from the desktop down,
// folders only, with an edit field; an item without a file-system path
// gives nothing.
ui::FolderChoice chooseFolderWithShell(HWND owner, const std::wstring& instruction, const std::wstring& startFolder);

// Runs `chooser` owned by the thread's active window, with every window of
// the thread disabled meanwhile; afterwards each gets its enabled state back
// and the windows that were foreground and active before are made so again.
ui::FolderChoice browseModally(const FolderChooser& chooser, const std::wstring& instruction,
                               const std::wstring& startFolder);

}  // namespace imgorder::win32
