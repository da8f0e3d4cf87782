#pragma once

#include <windows.h>

namespace imgorder::win32 {

// Makes every MessageBoxA box of the process, whoever asks for it, owned by
// `mainWindow` and never task-modal, by patching the entry of MessageBoxA.
// Asked again while in place, it only changes the window.
void installMessageBoxRedirect(HWND mainWindow);

// What MessageBoxA runs while the patch is in place: the real box, owned by
// the main window (none once it is gone), the task-modal flag cleared.
int WINAPI redirectedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Puts MessageBoxA's own bytes back, then frees the saved copies, so no box
// asked for later can run through freed memory. Runs at exit.
void releaseRedirectBuffers();

}  // namespace imgorder::win32
