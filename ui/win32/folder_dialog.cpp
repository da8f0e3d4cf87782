/*
 * Shows the shell's folder browser and returns the chosen folder as a native name. browseModally
 * wraps any chooser: while the chooser runs it disables every enabled window of the thread.
 * Afterwards it gives each window that still exists its former state and restores the foreground
 * and active windows.
 */
#include "ui/win32/folder_dialog.h"

#include <shlobj.h>

#include <utility>
#include <vector>

#include "files/wide_name_win32.h"

namespace imgorder::win32 {
namespace {

BOOL CALLBACK collectWindow(HWND window, LPARAM into) {
  // Records each top-level window of the thread with whether it was enabled; returning TRUE
  // continues the enumeration.
  reinterpret_cast<std::vector<std::pair<HWND, bool>>*>(into)->emplace_back(window, IsWindowEnabled(window) != 0);
  return TRUE;
}

// Selects the start folder once the dialog is up; a path the shell cannot
// find leaves nothing chosen.
int CALLBACK selectStartFolder(HWND dialog, UINT message, LPARAM, LPARAM startFolder) {
  if (message == BFFM_INITIALIZED && startFolder) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, startFolder);
  return 0;
}

}  // namespace

ui::FolderChoice chooseFolderWithShell(HWND owner, const std::wstring& instruction, const std::wstring& startFolder) {
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;  // the desktop
  info.pszDisplayName = displayName;
  info.lpszTitle = instruction.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
  info.lpfn = selectStartFolder;
  // The pointer stays valid because startFolder outlives the modal call; zero skips the selection.
  info.lParam = startFolder.empty() ? 0 : reinterpret_cast<LPARAM>(startFolder.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return {};
  wchar_t path[MAX_PATH] = {};
  const bool hasPath = SHGetPathFromIDListW(chosen, path) != 0;
  CoTaskMemFree(chosen);  // the shell's allocator
  // A selection with no file-system path gives an empty choice, as a cancel does.
  if (!hasPath || path[0] == L'\0') return {};
  return {files::fromWide(path), true};
}

ui::FolderChoice browseModally(const FolderChooser& chooser, const std::wstring& instruction,
                               const std::wstring& startFolder) {
  const HWND active = GetActiveWindow();
  const HWND foreground = GetForegroundWindow();
  // Without a live active window the dialog has no owner.
  const HWND owner = IsWindow(active) ? active : nullptr;

  std::vector<std::pair<HWND, bool>> windows;
  EnumThreadWindows(GetCurrentThreadId(), collectWindow, reinterpret_cast<LPARAM>(&windows));
  for (const auto& [window, enabled] : windows)
    if (enabled) EnableWindow(window, FALSE);

  ui::FolderChoice choice = chooser(owner, instruction, startFolder);

  for (const auto& [window, enabled] : windows)
    if (IsWindow(window)) EnableWindow(window, enabled);
  if (IsWindow(foreground)) SetForegroundWindow(foreground);
  if (IsWindow(active)) SetActiveWindow(active);
  return choice;
}

}  // namespace imgorder::win32
