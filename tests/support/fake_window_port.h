/*
 * Gives tests a scripted window port. A test fills the public fields, runs the code under test
 * against the port, then reads back the recorded instructions, stop boxes and call counts.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/commands/window_port.h"
#include "ui/commands/window_texts.h"

namespace imgorder::testing {

struct Box {
  std::string text;
  std::string caption;
  bool operator==(const Box&) const = default;
};

// Lets gtest print a Box in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "[" << box.text << "] caption [" << box.caption << "]";
}

// A window that answers from scripts and records what it was asked.
class FakePort : public ui::WindowPort {
 public:
  std::string folder{ui::texts::kFolderPrompt};
  // Handed out front first, one per browse; once empty, every browse gives an empty choice.
  std::deque<std::string> folderAnswers;
  // Sent as the second value of every FolderChoice handed out.
  bool answersExact = true;
  std::vector<std::string> instructions;
  std::vector<Box> boxes;
  // When unset, every call continues; pendingEventsCalls counts calls either way.
  std::function<PickProgress()> onPendingEvents;
  // Runs inside browseForFolder after the instruction is recorded and before an answer is taken,
  // so a test can act while the dialog is open.
  std::function<void()> whileDialogIsOpen;
  int pendingEventsCalls = 0;
  std::int32_t selectedRow = -1;

  void setFolderText(const std::string& text) override { folder = text; }
  ui::FolderChoice browseForFolder(const std::string& instruction) override {
    instructions.push_back(instruction);
    if (whileDialogIsOpen) whileDialogIsOpen();
    if (folderAnswers.empty()) return {};
    ui::FolderChoice answer{folderAnswers.front(), answersExact};
    folderAnswers.pop_front();
    return answer;
  }
  void showStopBox(const std::string& text, const std::string& caption) override { boxes.push_back({text, caption}); }
  PickProgress processPendingEvents() override {
    ++pendingEventsCalls;
    return onPendingEvents ? onPendingEvents() : PickProgress::Continue;
  }
  // Scripts may name any row, one past the end included; below 0 is none.
  std::optional<std::int32_t> selectedDisplayRow() const override {
    if (selectedRow < 0) return std::nullopt;
    return selectedRow;
  }
  void setAlwaysOnTop(bool) override {}
};

}  // namespace imgorder::testing
