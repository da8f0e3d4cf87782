#pragma once

#include <windows.h>

#include <string>

namespace imgorder::testing {

// How a message box looked once it was up; taken by a hook as the box is
// activated, after which the hook presses its OK button.
struct ShownBox {
  bool seen = false;
  HWND owner = nullptr;
  bool topmost = false;
  bool ownerEnabled = true;  // a box modal to its owner disables it
  std::wstring text;
  std::wstring caption;
  // In a folder dialog: the tree's selected item.
  std::wstring treeSelection;
};

// Watches the boxes (any dialog) the calling thread shows while it lives, and
// answers each one with `answer`. `bystander` is a window whose enabled state
// is recorded too: a task-modal box without owner disables every window of
// the thread. With `waitForTreeSelection`, a folder dialog is taken only once
// its tree has a selection (at most five seconds after it is up).
class BoxWatcher {
 public:
  explicit BoxWatcher(HWND bystander = nullptr, WORD answer = IDOK, bool waitForTreeSelection = false);
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  const ShownBox& last() const;
  bool bystanderEnabled() const;
};

}  // namespace imgorder::testing
