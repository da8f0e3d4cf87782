#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "events/pending_events.h"
#include "files/folder_entry.h"

namespace imgorder::ui {

// What the folder dialog gave.
struct FolderChoice {
  files::NativeName path;  // exact; empty when nothing was chosen
  // False when the dialog could not give the chosen path exactly (a name the
  // toolkit cannot represent): such a path is never listed.
  bool exact = true;
};

// What the commands need from a window. Texts here are UTF-8; the Qt window
// implements it, the native Windows front end too, and tests use a fake.
// Nothing is ever read back from a control: the commands keep the picked
// folder themselves.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Shows the picked folder in the edit box (display form only).
  virtual void setFolderText(const std::string& text) = 0;
  virtual FolderChoice browseForFolder(const std::string& instruction) = 0;
  // A message box with the stop icon and one OK button, modal to the window.
  // The text is shown as plain text, never as markup.
  virtual void showStopBox(const std::string& text, const std::string& caption) = 0;
  // Lets the window handle its waiting events; Abandon once it is closing.
  virtual PickProgress processPendingEvents() = 0;
  // The display list's selected row; none when no row is selected.
  virtual std::optional<std::int32_t> selectedDisplayRow() const = 0;
  virtual void setAlwaysOnTop(bool onTop) = 0;
};

}  // namespace imgorder::ui
