#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/text_table.h"
#include "ui/commands/main_commands.h"
#include "ui/commands/window_port.h"
#include "ui/win32/folder_dialog.h"

namespace imgorder::win32 {

// The main window with real Win32 controls: answers the commands' port and
// turns the user's actions into commands.
class MainWindow : public ui::WindowPort, private TableObserver {
 public:
  struct Options {
    // Ends the thread's message loop when the window goes; a test's window must not.
    bool quitOnDestroy = true;
    // Nothing: the shell's folder dialog.
    FolderChooser folderChooser;
  };

  // Creates the window, hidden, with every control and its first content;
  // null if Windows refuses.
  static std::unique_ptr<MainWindow> create(HINSTANCE instance, Options options);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND handle() const { return window_; }
  HWND folderEdit() const { return folderEdit_; }
  HWND browseButton() const { return browseButton_; }
  HWND displayList() const { return displayList_; }
  HWND onTopCheckBox() const { return onTopCheckBox_; }
  ui::MainCommands& commands() { return commands_; }

  // What the message loop does with a message before dispatching it: the
  // dialog keys (Tab between controls, Esc closes). True when it was used.
  bool preTranslate(MSG& message);

  void setFolderText(const std::string& text) override;
  ui::FolderChoice browseForFolder(const std::string& instruction) override;
  void showStopBox(const std::string& text, const std::string& caption) override;
  PickProgress processPendingEvents() override;
  std::optional<std::int32_t> selectedDisplayRow() const override;
  void setAlwaysOnTop(bool onTop) override;

 private:
  explicit MainWindow(Options options);
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls(HINSTANCE instance);
  void onCommand(WORD id, WORD code);
  LRESULT onNotify(const NMHDR& header);
  void onDisplayListRightClick();
  void onClose();
  void clearSelection();
  void clearRowState(std::int32_t row);
  void showRowCount();

  // The display list's rows, as the commands change them.
  void rowAboutToBeAppended(std::int32_t) override {}
  void rowAppended() override { showRowCount(); }
  void rowAboutToBeDeleted(std::int32_t row) override { deletedRow_ = row; }
  void rowDeleted() override;
  void cellChanged(std::int32_t row, std::int32_t column) override;
  void tableAboutToBeReset() override {}
  void tableReset() override;

  Options options_;
  ui::MainCommands commands_;
  HWND window_ = nullptr;
  HWND folderEdit_ = nullptr;
  HWND browseButton_ = nullptr;
  HWND displayList_ = nullptr;
  HWND orderLabel_ = nullptr;
  HWND onTopCheckBox_ = nullptr;
  HMENU menu_ = nullptr;
  std::wstring cellText_;  // what the list asked for last; it reads it from here
  std::int32_t deletedRow_ = -1;
  ULONGLONG eventsHandledAt_ = 0;
  bool closing_ = false;
};

// Runs the thread's message loop until WM_QUIT, letting `window` pre-translate.
int runMessageLoop(MainWindow& window);

}  // namespace imgorder::win32
