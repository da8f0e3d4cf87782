/*
 * Drives a real MainWindow on the test thread with posted Win32 messages and a message pump run by
 * hand, then reads its controls back the way an outside program would. The fixture swaps the
 * folder dialog for a callback that records its arguments and returns answer_, so pick() sets
 * answer_ and clicks the browse button. Every action ends with pump(), which drains the queue
 * through the window's preTranslate, so the window has fully reacted before the checks. Helpers
 * fake held keys, right clicks, menu choices, tooltips, clipboard use and Explorer drops.
 * BoxWatcher from shown_box answers any message box that a step raises and records what it showed.
 */
#include "ui/win32/main_window.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables.h"
#include "tests/support/temp_folder_win32.h"
#include "tests/win32/shown_box.h"
#include "ui/commands/start_arguments.h"
#include "ui/win32/command_line.h"
#include "ui/win32/message_box_redirect.h"

namespace imgorder::win32 {
namespace {

using testing::BoxWatcher;

// Chooses the first item of the next pop-up menu as soon as it is up, with
// the keys a user would press, and notes where the menu was.
class MenuChooser {
 public:
  // shownAt_ is static because the timer callback gets no object, so every chooser shares it and
  // each new one clears it. The timer has no window, so its callback runs whenever this thread's
  // loop dispatches WM_TIMER, including the menu's own modal loop while the menu is up.
  MenuChooser() {
    shownAt_.reset();
    timer_ = SetTimer(nullptr, 0, 20, &MenuChooser::onTimer);
  }
  ~MenuChooser() { KillTimer(nullptr, timer_); }
  MenuChooser(const MenuChooser&) = delete;
  MenuChooser& operator=(const MenuChooser&) = delete;

  // The menu's top left corner on the screen; none when no menu opened.
  std::optional<POINT> shownAt() const { return shownAt_; }

 private:
  // Ticks while no menu is visible do nothing, so the timer can run before the menu opens and
  // after it closes.
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;
    RECT rect{};
    GetWindowRect(menu, &rect);
    // Only the first sighting counts, so the position is the one at which the menu opened.
    if (!shownAt_) shownAt_ = POINT{rect.left, rect.top};
    // Posted, so the menu's loop reads Down before Return.
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  }
  static inline std::optional<POINT> shownAt_;
  // Id from SetTimer, kept until the destructor kills the timer; until then it keeps ticking
  // harmlessly.
  UINT_PTR timer_;
};

// The thread's keyboard as if `held` were pressed, while it lives: what
// GetKeyState reports when a key message is handled.
class HeldKeys {
 public:
  // Takes a copy of the whole 256-entry state, so every key other than `held` keeps its current
  // state and toggle bits, and the destructor can put back exactly what was there. Each held key
  // must be a virtual-key code below 256, because it indexes this array.
  explicit HeldKeys(std::initializer_list<int> held) {
    GetKeyboardState(before_);
    BYTE state[256];
    std::memcpy(state, before_, sizeof state);
    // The high bit is what GetKeyState reports as a key that is down.
    for (const int key : held) state[key] |= 0x80;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(before_); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE before_[256] = {};
};

// Replaces whatever the clipboard held. Once SetClipboardData succeeds, the system owns the block,
// so it is never freed here. A failed open returns early through the ASSERT.
void setClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // One more unit for the terminating null: "abc" takes 4 wchar_t, so 8 bytes.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// What a paste would get, read back in this process.
std::optional<std::wstring> clipboardText() {
  // Gives nullopt, not an empty string, when the clipboard cannot be opened or holds no Unicode
  // text, so a test can tell "emptied" from "never set".
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Drops `paths` on `window` as Explorer does: a wide DROPFILES block, owned
// by the receiver once posted.
void dropOn(HWND window, const std::vector<std::wstring>& paths) {
  // Each path ends in a null, and one more null ends the list: {"a", "b"} gives "a\0b\0\0", 5
  // units. With no paths the list is a single null.
  std::wstring list;
  for (const std::wstring& path : paths) list += path + L'\0';
  list += L'\0';
  // The header is followed directly by the list, so pFiles is simply the header's size.
  // Zero-filled memory leaves the drop point and the client-area flag at zero.
  const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  // Posted, so the drop is handled only by the next pump(), and the test can queue it ahead of
  // some other action.
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// Per-test window built over a temporary folder from TempFolder, which provides root(), path(),
// touch(), exists() and rename().
class Win32Window : public testing::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    MainWindow::Options options;
    options.quitOnDestroy = false;
    // Records every opening of the dialog, then answers with answer_; an empty answer_ is how
    // these tests cancel.
    options.folderChooser = [this](HWND owner, const std::wstring& instruction, const std::wstring& startFolder) {
      ++dialogsShown_;
      startFolder_ = startFolder;
      dialogOwner_ = owner;
      // Checks from inside the dialog that the main window was disabled for its duration. window_
      // is set by then, since the chooser only runs after create has returned.
      mainDisabledDuringDialog_ = !IsWindowEnabled(window_->handle());
      instruction_ = instruction;
      return ui::FolderChoice{answer_, true};
    };
    window_ = MainWindow::create(GetModuleHandleW(nullptr), options);
    ASSERT_TRUE(window_);
    ShowWindow(window_->handle(), SW_SHOW);
    // Foreground and active, so focus and keyboard messages reach the window; the pump then
    // handles the creation messages before any test reads the controls.
    SetForegroundWindow(window_->handle());
    SetActiveWindow(window_->handle());
    pump();
  }
  void TearDown() override {
    // The window goes first and its last messages are pumped before the redirect buffers and the
    // temporary folder are released, because the window can keep a picked folder open.
    window_.reset();
    pump();
    releaseRedirectBuffers();
    TempFolder::TearDown();
  }

  // Drains only what is already queued and never blocks, so a timer that is not yet due is not
  // waited for. preTranslate sees each message first, as it would in the window's own loop, and
  // anything it consumes is not dispatched. Also safe while window_ is empty.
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
    // Each row as "name|number", for example "cap0001a.img|2".
    for (int row = 0; row < rowCount(); ++row) out.push_back(cell(row, 0) + L"|" + cell(row, 1));
    return out;
  }
  std::wstring editText() const {
    wchar_t text[512] = {};
    GetWindowTextW(window_->folderEdit(), text, 512);
    return text;
  }
  void click(HWND button) {
    // BM_CLICK runs the click synchronously; the pump then handles whatever it posted.
    SendMessageW(button, BM_CLICK, 0, 0);
    pump();
  }
  void pick(const std::string& folder) {
    // Set before the click, because the chooser reads it while the click is still running.
    answer_ = folder;
    click(window_->browseButton());
  }
  void selectRow(int row) {
    LVITEMW item{};
    // Selects and focuses the row; other rows keep their state.
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  // A right click at a point of the list, then the menu's one item.
  void rightClickAndDelete(POINT at) {
    // Created before the clicks are pumped, because the menu's modal loop runs inside pump() and
    // the timer must already be counting there.
    MenuChooser chooser;
    PostMessageW(list(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(list(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pump();
  }
  POINT rowPoint(int row) const {
    RECT rect{};
    // LVIR_LABEL goes in rect.left as the request. The result is the label's centre: left 10,
    // right 110, top 20, bottom 36 gives (60, 28).
    rect.left = LVIR_LABEL;
    SendMessageW(list(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  POINT blankPoint() const {
    RECT client{};
    GetClientRect(list(), &client);
    // Four pixels above the bottom edge, which is blank only while the rows end above it, as they
    // do for the few rows these tests show.
    return {client.right / 2, client.bottom - 4};
  }
  // A key pressed on `control`, with `held` held down meanwhile.
  void press(HWND control, WPARAM key, std::initializer_list<int> held = {}) {
    // The keys count as held only until this call returns.
    HeldKeys keys(held);
    // F10 comes in as a system key. down + 1 is the matching WM_KEYUP or WM_SYSKEYUP, since each
    // up message directly follows its down message.
    const UINT down = key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    PostMessageW(control, down, key, 1);
    // Sets the previous-state and transition bits with a repeat count of one, as a real key-up
    // carries.
    PostMessageW(control, down + 1, key, static_cast<LPARAM>(0xC0000001));  // the matching key-up
    pump();
  }
  // The pointer comes to rest on a row, as a user's would: the tip the window
  // then shows, or nothing.
  std::wstring tipShownOn(int row) {
    // The client-coordinate lParam is taken before `at` becomes a screen point. The real cursor is
    // moved as well, so the tooltip's own pointer checks see it on the row.
    POINT at = rowPoint(row);
    const LPARAM client = MAKELPARAM(at.x, at.y);
    ClientToScreen(list(), &at);
    SetCursorPos(at.x, at.y);
    PostMessageW(list(), WM_MOUSEMOVE, 0, client);
    const HWND tip = window_->rowTip();
    // Pumps and sleeps in 10 ms steps for up to 1.5 s, so the tip's delay timer gets a chance to
    // fire; an empty result means the tip never showed.
    for (int waited = 0; waited < 1500; waited += 10) {
      pump();
      if (IsWindowVisible(tip)) {
        wchar_t text[512] = {};
        GetWindowTextW(tip, text, 512);
        return text;
      }
      Sleep(10);
    }
    return L"";
  }
  int columnWidth(int column) const {
    return static_cast<int>(SendMessageW(list(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  }
  int textWidth(const wchar_t* text) const {
    return static_cast<int>(SendMessageW(list(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
  }
  // A window with no chooser of the test's: the shell's own folder dialog.
  void useTheShellsDialog() {
    // The old window is destroyed first. Without a folderChooser option, the browse button opens
    // the shell dialog. On failure window_ stays empty, and the callers assert on that.
    window_.reset();
    MainWindow::Options options;
    options.quitOnDestroy = false;
    window_ = MainWindow::create(GetModuleHandleW(nullptr), options);
    if (!window_) return;
    ShowWindow(window_->handle(), SW_SHOW);
    SetActiveWindow(window_->handle());
  }
  // The display list holding `count` rows, as a pick of that many files would.
  void showRows(int count) {
    // Builds rows from the current listing's entries and hands them straight to the display list,
    // with no folder read; every row has the same name.
    ui::DisplayList rows(window_->commands().listing().entries);
    for (int i = 0; i < count; ++i) rows.appendText("coat_c0001.img");
    window_->commands().displayList().takeRows(std::move(rows));
    pump();
  }
  void clearSelection() {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies to every item, and a zero state under this mask clears both flags.
    SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  }
  int selectedRow() const {
    // The first selected row, or -1 when there is none.
    return static_cast<int>(SendMessageW(list(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }

  // Four files whose merge order is known: layers 2600, 2100, 650 and 90.
  void touchFourFiles() {
    for (const char* name : {"body5.img", "cap0001a.img", "gemswd0001b.img", "spear0001c1.img"}) touch(name);
  }

  std::unique_ptr<MainWindow> window_;
  std::string answer_;
  HWND dialogOwner_ = nullptr;
  // Counts every opening of the chooser, cancelled ones included.
  int dialogsShown_ = 0;
  // Start folder given to the most recent opening; empty means none.
  std::wstring startFolder_;
  bool mainDisabledDuringDialog_ = false;
  std::wstring instruction_;
};

// The window size follows the screen DPI from a 96-DPI base: at 144 DPI, MulDiv(310, 144, 96) is
// 465 and 362 becomes 543.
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
  // Centred with integer halving: a 1920-pixel screen and a 465-pixel window give a left edge of
  // 727.
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);

  EXPECT_EQ(editText(), L"点击右方按钮选择欲拼合的img所在文件夹→");
  // Ten introduction rows before anything is picked; row 3 is a heading with no number.
  ASSERT_EQ(rowCount(), 10);
  EXPECT_EQ(cell(3, 0), L"工具介绍:");
  EXPECT_EQ(cell(3, 1), L"");
  EXPECT_EQ(SendMessageW(window_->onTopCheckBox(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Win32Window, PickThroughTheDialogListsTheMergeOrder) {
  touchFourFiles();
  // The edit shows the folder with a trailing backslash. Rows are numbered from the highest layer
  // down, matching the layer order given for touchFourFiles.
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
  // BoxWatcher also catches and cancels the shell's folder dialog, because that dialog has the
  // window class it looks for.
  useTheShellsDialog();
  ASSERT_TRUE(window_);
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

TEST_F(Win32Window, TheShellsDialogOpensInTheLastPickedFolder) {
  useTheShellsDialog();
  ASSERT_TRUE(window_);
  makeFolder("picked");
  touch("picked\\cap0001a.img");
  // Picks directly, with no dialog, so the folder is the last picked one before the dialog ever
  // opens.
  window_->pick(path("picked"));
  // Wine's shell namespace may miss a drive the first time a fresh Wine
  // server is asked (it logs that Z:'s volume cannot be read), and the tree
  // then shows no selection; a second opening finds it. Without the start
  // folder, neither opening selects anything.
  std::wstring selected;
  for (int opening = 0; opening < 2 && selected.empty(); ++opening) {
    BoxWatcher watcher(nullptr, IDCANCEL, true);
    click(window_->browseButton());
    ASSERT_TRUE(watcher.last().seen);
    selected = watcher.last().treeSelection;
  }
  EXPECT_EQ(selected, L"picked");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"cap0001a.img|1"}));
}

TEST_F(Win32Window, ACancelledDialogChangesNothing) {
  // An empty answer is treated as a cancel, so the introduction rows stay.
  pick("");
  EXPECT_EQ(editText(), L"点击右方按钮选择欲拼合的img所在文件夹→");
  EXPECT_EQ(rowCount(), 10);
}

TEST_F(Win32Window, FolderWithoutImgFilesSaysSoInABoxOwnedByTheWindow) {
  touch("notes.txt");
  BoxWatcher watcher;
  // The edit still takes the folder even though no rows come from it.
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
  // Row 1 is cap0001a.img in merge order; the rows after it move up and are renumbered.
  rightClickAndDelete(rowPoint(1));
  EXPECT_FALSE(exists("cap0001a.img"));
  EXPECT_TRUE(exists("spear0001c1.img") && exists("gemswd0001b.img") && exists("body5.img"));
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"spear0001c1.img|1", L"gemswd0001b.img|2", L"body5.img|3"}));
  EXPECT_EQ(selectedRow(), -1);  // the selection does not slide onto the next file
}

TEST_F(Win32Window, AFailedDeletionSaysSoAndKeepsTheRow) {
  for (const char* name : {"body5.img", "gemswd0001b.img", "spear0001c1.img"}) touch(name);
  // The read-only file makes the deletion fail, so the row stays in place with its number.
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
  // The right click on blank space clears the earlier selection, so the menu's delete has no name
  // and reports a failure naming nothing.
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
  // Two clicks toggle the flag on and off; the window rectangle must stay the same throughout.
  click(window_->onTopCheckBox());
  EXPECT_TRUE(GetWindowLongW(window_->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  click(window_->onTopCheckBox());
  EXPECT_FALSE(GetWindowLongW(window_->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT after{};
  GetWindowRect(window_->handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(Win32Window, ClosingDuringAPickEndsItAndThenTheWindow) {
  // Twenty files, so the pick lasts long enough for the queued WM_CLOSE to come up in the middle
  // of it.
  for (int i = 0; i < 20; ++i) touch("cap" + std::to_string(i) + "a.img");
  // Handled between two files of the pick.
  PostMessageW(window_->handle(), WM_CLOSE, 0, 0);
  pick(root());
  EXPECT_FALSE(instruction_.empty());  // the pick had begun
  EXPECT_FALSE(IsWindow(window_->handle()));
  // Closing stops the pick and leaves both tables empty, even though the window object still
  // exists.
  EXPECT_FALSE(window_->commands().pickRunning());
  EXPECT_EQ(window_->commands().displayList().rowCount(), 0);  // the introduction went, no file came
  EXPECT_EQ(window_->commands().workTable().rowCount(), 0);
}

TEST_F(Win32Window, TabVisitsTheVisibleControlsInOrderAndWraps) {
  SetFocus(window_->folderEdit());
  const HWND order[] = {window_->browseButton(), window_->onTopCheckBox(), window_->displayList(),
                        window_->folderEdit()};
  for (const HWND expected : order) {
    // Each Tab goes to whichever control has focus, and pump's preTranslate moves focus on. Four
    // presses go round the four controls back to the edit.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    pump();
    EXPECT_EQ(GetFocus(), expected);
  }
}

TEST_F(Win32Window, EscClosesTheWindowFromAnyControl) {
  // Posted to the list rather than the main window, to show that Esc closes it from inside a child
  // control.
  PostMessageW(list(), WM_KEYDOWN, VK_ESCAPE, 0);
  pump();
  EXPECT_FALSE(IsWindow(window_->handle()));
}

TEST_F(Win32Window, TheStartArgumentPicksAFolderOrTheFolderOfAFile) {
  touchFourFiles();
  makeFolder("모드 mods");  // outside code page 936, with a space: kept exact
  touch("모드 mods\\cap0001a.img");
  const std::string odd = path("모드 mods");
  struct Case {
    const char* name;
    std::wstring commandLine;
    std::string folder;
  };
  const Case cases[] = {
      {"folder", L"imgorder.exe " + TempFolder::wide(root()), root()},
      {"file in it", L"\"C:\\x\\imgorder.exe\" " + TempFolder::wide(path("body5.img")), root()},
      {"quoted file in an odd folder", L"imgorder.exe \"" + TempFolder::wide(odd + "\\cap0001a.img") + L"\"", odd},
  };
  for (const Case& c : cases) {
    // Each command line is split as the program's own would be, then parsed. A file argument gives
    // its folder, and a quoted path with spaces comes through whole.
    const ui::StartArguments start = ui::readStartArguments(commandLineArguments(c.commandLine.c_str()));
    EXPECT_FALSE(start.usageError) << c.name;
    ASSERT_EQ(start.folder, std::optional(c.folder)) << c.name;
    window_->pick(*start.folder);
    EXPECT_EQ(editText(), TempFolder::wide(c.folder) + L"\\") << c.name;
  }
  // Only the last case's folder remains listed, and picking directly never opens the dialog.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"cap0001a.img|1"}));
  EXPECT_EQ(dialogsShown_, 0);

  // No argument gives no folder; two arguments are a usage error.
  EXPECT_EQ(ui::readStartArguments(commandLineArguments(L"imgorder.exe")).folder, std::nullopt);
  EXPECT_TRUE(ui::readStartArguments(commandLineArguments(L"imgorder.exe a b")).usageError);
}

TEST_F(Win32Window, DroppingAFolderOrAFileInItPicksTheFolder) {
  touchFourFiles();
  EXPECT_TRUE(GetWindowLongW(window_->handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  // Several items: the first decides.
  dropOn(window_->handle(), {TempFolder::wide(path("cap0001a.img")), L"C:\\"});
  pump();
  // The dropped file's folder is picked, giving the four touched files.
  EXPECT_EQ(editText(), TempFolder::wide(root()) + L"\\");
  EXPECT_EQ(rowCount(), 4);

  makeFolder("sub");
  touch("sub\\belt0001a.img");
  dropOn(window_->handle(), {TempFolder::wide(path("sub"))});
  pump();
  EXPECT_EQ(editText(), TempFolder::wide(path("sub")) + L"\\");
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"belt0001a.img|1"}));
  EXPECT_EQ(dialogsShown_, 0);
}

TEST_F(Win32Window, ADropOfNothingOrDuringAPickChangesNothing) {
  touchFourFiles();
  BoxWatcher watcher;
  dropOn(window_->handle(), {TempFolder::wide(path("missing"))});
  dropOn(window_->handle(), {});
  pump();
  // A missing path and an empty drop are both ignored without a box.
  EXPECT_FALSE(watcher.last().seen);
  EXPECT_EQ(editText(), L"点击右方按钮选择欲拼合的img所在文件夹→");
  EXPECT_EQ(rowCount(), 10);

  makeFolder("other");
  touch("other\\belt0001a.img");
  for (int i = 0; i < 20; ++i) touch("cap" + std::to_string(i) + "a.img");
  // Handled between two files of the pick.
  dropOn(window_->handle(), {TempFolder::wide(path("other"))});
  // The drop is queued before the pick, so it arrives in the middle of it and is dropped: the root
  // keeps 4 + 20 = 24 rows, and "other" is never listed.
  pick(root());
  pump();
  EXPECT_EQ(editText(), TempFolder::wide(root()) + L"\\");
  EXPECT_EQ(rowCount(), 24);
}

TEST_F(Win32Window, F5ListsThePickedFolderAgain) {
  BoxWatcher watcher;
  // With nothing picked, F5 does nothing and shows no box.
  press(list(), VK_F5);  // nothing picked yet
  EXPECT_EQ(rowCount(), 10);
  EXPECT_FALSE(watcher.last().seen);

  touchFourFiles();
  pick(root());
  touch("belt0001a.img");
  DeleteFileW(TempFolder::exact(path("spear0001c1.img")).c_str());
  // The refresh re-reads the folder without the dialog, so dialogsShown_ stays at 1; the new belt
  // file comes in and spear disappears.
  press(window_->onTopCheckBox(), VK_F5);  // from any control
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_FALSE(watcher.last().seen);
  EXPECT_EQ(rows(),
            (std::vector<std::wstring>{L"cap0001a.img|1", L"belt0001a.img|2", L"gemswd0001b.img|3", L"body5.img|4"}));
}

TEST_F(Win32Window, CtrlCCopiesTheSelectedNameAndCtrlShiftCTheMergeOrder) {
  touchFourFiles();
  setClipboardText(L"before");
  // With no rows from a pick, Ctrl+Shift+C leaves the clipboard as it was.
  press(list(), 'C', {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(clipboardText(), L"before");  // nothing picked yet

  pick(root());
  SetFocus(list());
  selectRow(1);
  press(list(), 'C', {VK_CONTROL});
  EXPECT_EQ(clipboardText(), L"cap0001a.img");
  // Works from the edit too: one line per row, as number, tab, name and CRLF.
  press(window_->folderEdit(), 'C', {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(clipboardText(), L"1\tspear0001c1.img\r\n2\tcap0001a.img\r\n3\tgemswd0001b.img\r\n4\tbody5.img\r\n");

  clearSelection();
  setClipboardText(L"kept");
  // With no selection, Ctrl+C leaves the clipboard as it was.
  press(list(), 'C', {VK_CONTROL});
  EXPECT_EQ(clipboardText(), L"kept");

  // An empty list copies as empty: a paste never brings back an earlier order.
  makeFolder("empty");
  {
    BoxWatcher watcher;
    pick(path("empty"));
    EXPECT_TRUE(watcher.last().seen);
  }
  press(list(), 'C', {VK_CONTROL, VK_SHIFT});
  // The empty string here, not nullopt, shows that the clipboard was actually set.
  EXPECT_EQ(clipboardText(), L"");
}

TEST_F(Win32Window, RowTooltipsTellTheWinningLayerKeyAndFollowDeletions) {
  EXPECT_EQ(tipShownOn(0), L"");  // an introduction row explains nothing
  touchFourFiles();
  touch("readme.img");
  pick(root());
  // Deleting spear makes cap row 0; the five files become four rows, with the unmatched readme.img
  // last, at row 3.
  rightClickAndDelete(rowPoint(0));
  ASSERT_EQ(cell(0, 0), L"cap0001a.img");
  EXPECT_EQ(tipShownOn(0), L"层级 2100,由关键字「cap_a」决定");
  EXPECT_EQ(tipShownOn(3), L"未匹配任何图层关键字,排在最后");
  EXPECT_EQ(tipShownOn(1), L"层级 650,由关键字「mswd_b」决定");
}

TEST_F(Win32Window, TheDialogOpensInTheLastPickedFolderWhileItExists) {
  makeFolder("picked");
  touch("picked\\cap0001a.img");
  answer_.clear();
  // First opening, before any pick: no start folder.
  click(window_->browseButton());
  EXPECT_EQ(startFolder_, L"");

  // The pick itself is the second opening and still has no start folder, because the first one was
  // cancelled.
  pick(path("picked"));
  EXPECT_EQ(startFolder_, L"");
  answer_.clear();
  // Cancelled again, which leaves the last picked folder unchanged for the next opening.
  click(window_->browseButton());
  EXPECT_EQ(startFolder_, TempFolder::wide(path("picked")));

  // Gone from there since (the window keeps it open, so renamed rather than removed).
  rename("picked", "moved");
  click(window_->browseButton());
  EXPECT_EQ(startFolder_, L"");
  // Four openings: two clicks, the pick and the last click.
  EXPECT_EQ(dialogsShown_, 4);
}

TEST_F(Win32Window, TheKeyboardOpensTheMenuAtTheSelectedRowOnly) {
  touchFourFiles();
  pick(root());
  SetFocus(list());
  struct Case {
    const char* name;
    WPARAM key;
    std::initializer_list<int> held;
  };
  const Case cases[] = {{"Shift+F10", VK_F10, {VK_SHIFT}}, {"menu key", VK_APPS, {}}};
  for (const Case& c : cases) {
    // With no selection, neither key opens a menu, so nothing is deleted.
    clearSelection();
    {
      MenuChooser chooser;
      press(list(), c.key, c.held);
      EXPECT_FALSE(chooser.shownAt()) << c.name;
    }
    // The first case sees 4 rows; the second sees 3, because the first case's menu deleted one.
    EXPECT_EQ(rowCount(), 4 - (&c - cases)) << c.name;

    selectRow(1);
    RECT cell{};
    // LVIR_BOUNDS asks for the whole row; the menu is expected at its bottom-left corner, in
    // screen coordinates.
    cell.left = LVIR_BOUNDS;
    SendMessageW(list(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    POINT expected{cell.left, cell.bottom};
    ClientToScreen(list(), &expected);
    MenuChooser chooser;
    press(list(), c.key, c.held);
    ASSERT_TRUE(chooser.shownAt()) << c.name;
    EXPECT_EQ(chooser.shownAt()->x, expected.x) << c.name;
    EXPECT_EQ(chooser.shownAt()->y, expected.y) << c.name;
  }
  // Each case deleted row 1 in turn: cap first, then gemswd, which had moved up into row 1.
  EXPECT_FALSE(exists("cap0001a.img"));
  EXPECT_FALSE(exists("gemswd0001b.img"));
  EXPECT_TRUE(exists("spear0001c1.img") && exists("body5.img"));
}

TEST_F(Win32Window, TheNumberColumnWidensOnlyForNumbersItCannotHold) {
  const int name = columnWidth(0);
  const int number = columnWidth(1);
  const int digit = textWidth(L"0");
  // 9999 rows still fit the number column at its starting width.
  showRows(9999);
  EXPECT_EQ(columnWidth(0), name);
  EXPECT_EQ(columnWidth(1), number);

  for (const int rowsShown : {10000, 100000}) {
    showRows(rowsShown);
    const std::wstring largest = std::to_wstring(rowsShown);
    // As much room around the largest number as around 9999 at the column's own width.
    EXPECT_GE(columnWidth(1) - textWidth(largest.c_str()), number - textWidth(L"9999")) << rowsShown;
    // Widens by one digit width for each digit beyond four: with a 7-pixel digit, 100000 gives
    // number + 14.
    EXPECT_EQ(columnWidth(1), number + digit * (static_cast<int>(largest.size()) - 4)) << rowsShown;
    // The name column gives up exactly what the number column gains, so the total width stays the
    // same.
    EXPECT_EQ(columnWidth(0) + columnWidth(1), name + number) << rowsShown;
  }
  // Returning to a small list restores both starting widths.
  showRows(10);
  EXPECT_EQ(columnWidth(0), name);
  EXPECT_EQ(columnWidth(1), number);
}

}  // namespace
}  // namespace imgorder::win32
