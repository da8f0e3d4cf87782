#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder_win32.h"
#include "tests/win32/shown_box.h"
#include "ui/win32/message_box_redirect.h"

namespace imgorder::win32 {
namespace {

using testing::BoxWatcher;

// Chooses the first item of the next pop-up menu as soon as it is up, with
// the keys a user would press.
class MenuChooser {
 public:
  MenuChooser() { timer_ = SetTimer(nullptr, 0, 20, &MenuChooser::onTimer); }
  ~MenuChooser() { KillTimer(nullptr, timer_); }
  MenuChooser(const MenuChooser&) = delete;
  MenuChooser& operator=(const MenuChooser&) = delete;

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  }
  UINT_PTR timer_;
};

class Win32Window : public testing::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    MainWindow::Options options;
    options.quitOnDestroy = false;
    options.folderChooser = [this](HWND owner, const std::wstring& instruction) {
      dialogOwner_ = owner;
      mainDisabledDuringDialog_ = !IsWindowEnabled(window_->handle());
      instruction_ = instruction;
      return ui::FolderChoice{answer_, true};
    };
    window_ = MainWindow::create(GetModuleHandleW(nullptr), options);
    ASSERT_TRUE(window_);
    ShowWindow(window_->handle(), SW_SHOW);
    SetForegroundWindow(window_->handle());
    SetActiveWindow(window_->handle());
    pump();
  }
  void TearDown() override {
    window_.reset();
    pump();
    releaseRedirectBuffers();
    TempFolder::TearDown();
  }

  void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (window_ && window_->preTranslate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  HWND list() const { return window_->displayList(); }
  int rowCount() const { return static_cast<int>(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0)); }
  // What the list control itself shows, asked of it like a screen reader would.
  std::wstring cell(int row, int column) const {
    wchar_t text[260] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 260;
    SendMessageW(list(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  std::vector<std::wstring> rows() const {
    std::vector<std::wstring> out;
    for (int row = 0; row < rowCount(); ++row) out.push_back(cell(row, 0) + L"|" + cell(row, 1));
    return out;
  }
  std::wstring editText() const {
    wchar_t text[512] = {};
    GetWindowTextW(window_->folderEdit(), text, 512);
    return text;
  }
  void click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    pump();
  }
  void pick(const std::string& folder) {
    answer_ = folder;
    click(window_->browseButton());
  }
  void selectRow(int row) {
    LVITEMW item{};
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  // A right click at a point of the list, then the menu's one item.
  void rightClickAndDelete(POINT at) {
    MenuChooser chooser;
    PostMessageW(list(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(list(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pump();
  }
  POINT rowPoint(int row) const {
    RECT rect{};
    rect.left = LVIR_LABEL;
    SendMessageW(list(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  POINT blankPoint() const {
    RECT client{};
    GetClientRect(list(), &client);
    return {client.right / 2, client.bottom - 4};
  }
  int selectedRow() const {
    return static_cast<int>(SendMessageW(list(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }

  // Four files whose merge order is known: layers 2600, 2100, 650 and 90.
  void touchFourFiles() {
    for (const char* name : {"body5.img", "cap0001a.img", "gemswd0001b.img", "spear0001c1.img"}) touch(name);
  }

  std::unique_ptr<MainWindow> window_;
  std::string answer_;
  HWND dialogOwner_ = nullptr;
  bool mainDisabledDuringDialog_ = false;
  std::wstring instruction_;
};

TEST_F(Win32Window, StartsFixedCentredWithItsFirstContent) {
  const HWND window = window_->handle();
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, MulDiv(310, dpi, 96));
  EXPECT_EQ(rect.bottom - rect.top, MulDiv(362, dpi, 96));
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);

  EXPECT_EQ(editText(), L"点击右方按钮选择欲拼合的img所在文件夹→");
  ASSERT_EQ(rowCount(), 10);
  EXPECT_EQ(cell(3, 0), L"工具介绍:");
  EXPECT_EQ(cell(3, 1), L"");
  EXPECT_EQ(SendMessageW(window_->onTopCheckBox(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Win32Window, PickThroughTheDialogListsTheMergeOrder) {
  touchFourFiles();
  pick(root());
  EXPECT_EQ(dialogOwner_, window_->handle());
  EXPECT_TRUE(mainDisabledDuringDialog_);
  EXPECT_TRUE(IsWindowEnabled(window_->handle()));
  EXPECT_EQ(instruction_, L"浏览欲排序的img文件所在文件夹");
  EXPECT_EQ(editText(), TempFolder::wide(root()) + L"\\");
  EXPECT_EQ(rows(),
            (std::vector<std::wstring>{L"spear0001c1.img|1", L"cap0001a.img|2", L"gemswd0001b.img|3", L"body5.img|4"}));
}

TEST_F(Win32Window, TheShellsDialogShowsTheInstructionAndItsCancelChangesNothing) {
  window_.reset();
  MainWindow::Options options;
  options.quitOnDestroy = false;  // and no chooser: the shell's own dialog
  window_ = MainWindow::create(GetModuleHandleW(nullptr), options);
  ASSERT_TRUE(window_);
  ShowWindow(window_->handle(), SW_SHOW);
  SetActiveWindow(window_->handle());
  BoxWatcher watcher(nullptr, IDCANCEL);
  click(window_->browseButton());
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().owner, window_->handle());
  EXPECT_FALSE(watcher.last().ownerEnabled);
  EXPECT_EQ(watcher.last().text, L"浏览欲排序的img文件所在文件夹");
  EXPECT_TRUE(IsWindowEnabled(window_->handle()));
  EXPECT_EQ(editText(), L"点击右方按钮选择欲拼合的img所在文件夹→");
  EXPECT_EQ(rowCount(), 10);
}

TEST_F(Win32Window, ACancelledDialogChangesNothing) {
  pick("");
  EXPECT_EQ(editText(), L"点击右方按钮选择欲拼合的img所在文件夹→");
  EXPECT_EQ(rowCount(), 10);
}

TEST_F(Win32Window, FolderWithoutImgFilesSaysSoInABoxOwnedByTheWindow) {
  touch("notes.txt");
  BoxWatcher watcher;
  pick(root());
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().owner, window_->handle());
  EXPECT_EQ(watcher.last().text, L"该目录下未发现img文件。");
  EXPECT_EQ(watcher.last().caption, L"");
  EXPECT_EQ(rowCount(), 0);
  EXPECT_EQ(editText(), TempFolder::wide(root()) + L"\\");
}

TEST_F(Win32Window, DeletingARowRemovesItsFileAndRenumbers) {
  touchFourFiles();
  pick(root());
  rightClickAndDelete(rowPoint(1));
  EXPECT_FALSE(exists("cap0001a.img"));
  EXPECT_TRUE(exists("spear0001c1.img") && exists("gemswd0001b.img") && exists("body5.img"));
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"spear0001c1.img|1", L"gemswd0001b.img|2", L"body5.img|3"}));
  EXPECT_EQ(selectedRow(), -1);  // the selection does not slide onto the next file
}

TEST_F(Win32Window, AFailedDeletionSaysSoAndKeepsTheRow) {
  for (const char* name : {"body5.img", "gemswd0001b.img", "spear0001c1.img"}) touch(name);
  touch("cap0001a.img", FILE_ATTRIBUTE_READONLY);
  pick(root());
  BoxWatcher watcher;
  rightClickAndDelete(rowPoint(1));
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().owner, window_->handle());
  EXPECT_EQ(watcher.last().text, L"删除文件: [\u2068cap0001a.img\u2069] 失败");
  EXPECT_EQ(watcher.last().caption, L"提示:");
  EXPECT_TRUE(exists("cap0001a.img"));
  EXPECT_EQ(rowCount(), 4);
  EXPECT_EQ(cell(1, 0), L"cap0001a.img");
  EXPECT_EQ(cell(1, 1), L"2");
}

TEST_F(Win32Window, ARightClickOnBlankSpaceDeletesNothing) {
  touchFourFiles();
  pick(root());
  selectRow(0);
  BoxWatcher watcher;
  rightClickAndDelete(blankPoint());
  EXPECT_EQ(selectedRow(), -1);
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().text, L"删除文件: [\u2068\u2069] 失败");
  for (const char* name : {"body5.img", "cap0001a.img", "gemswd0001b.img", "spear0001c1.img"})
    EXPECT_TRUE(exists(name)) << name;
  EXPECT_EQ(rowCount(), 4);
}

TEST_F(Win32Window, CheckBoxKeepsTheWindowOnTopWithoutMovingIt) {
  RECT before{};
  GetWindowRect(window_->handle(), &before);
  click(window_->onTopCheckBox());
  EXPECT_TRUE(GetWindowLongW(window_->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  click(window_->onTopCheckBox());
  EXPECT_FALSE(GetWindowLongW(window_->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT after{};
  GetWindowRect(window_->handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(Win32Window, ClosingDuringAPickEndsItAndThenTheWindow) {
  for (int i = 0; i < 20; ++i) touch("cap" + std::to_string(i) + "a.img");
  // Handled between two files of the pick.
  PostMessageW(window_->handle(), WM_CLOSE, 0, 0);
  pick(root());
  EXPECT_FALSE(instruction_.empty());  // the pick had begun
  EXPECT_FALSE(IsWindow(window_->handle()));
  EXPECT_FALSE(window_->commands().pickRunning());
  EXPECT_EQ(window_->commands().displayList().rowCount(), 0);  // the introduction went, no file came
  EXPECT_EQ(window_->commands().workTable().rowCount(), 0);
}

TEST_F(Win32Window, TabVisitsTheVisibleControlsInOrderAndWraps) {
  SetFocus(window_->folderEdit());
  const HWND order[] = {window_->browseButton(), window_->onTopCheckBox(), window_->displayList(),
                        window_->folderEdit()};
  for (const HWND expected : order) {
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    pump();
    EXPECT_EQ(GetFocus(), expected);
  }
}

TEST_F(Win32Window, EscClosesTheWindowFromAnyControl) {
  PostMessageW(list(), WM_KEYDOWN, VK_ESCAPE, 0);
  pump();
  EXPECT_FALSE(IsWindow(window_->handle()));
}

}  // namespace
}  // namespace imgorder::win32
