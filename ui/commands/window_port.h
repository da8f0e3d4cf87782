#pragma once

#include <cstdint>
#include <string>

#include "engine/pending_events.h"

namespace imgorder::ui {

// Message-box style: the stop icon and one OK button.
inline constexpr std::int32_t kStopOkStyle = 16;

// What the commands need from a window. Texts here are UTF-8; the Qt window
// implements it, a native Windows front end can too, and tests use a fake.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  virtual std::string folderText() const = 0;
  virtual void setFolderText(const std::string& text) = 0;
  // The chosen folder's full path, or the empty text when nothing was chosen.
  virtual std::string browseForFolder(const std::string& instruction) = 0;
  // Modal to the window; returns the platform button code minus 1 (0 for OK).
  virtual std::int32_t showMessageBox(const std::string& text, std::int32_t style,
                                      const std::string& caption) = 0;
  // Lets the window handle its waiting events; Abandon once it is closing.
  virtual PickProgress processPendingEvents() = 0;
  // The display list's selected row, or -1.
  virtual std::int32_t selectedDisplayRow() const = 0;
  virtual void setAlwaysOnTop(bool onTop) = 0;
};

}  // namespace imgorder::ui
