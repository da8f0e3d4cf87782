#include "ui/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/tables.h"
#include "files/exact_path_win32.h"
#include "files/native_path.h"
#include "files/wide_name_win32.h"
#include "ui/commands/window_layout.h"
#include "ui/commands/window_texts.h"
#include "ui/win32/message_box_redirect.h"

namespace imgorder::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"imgorder.MainWindow";
constexpr int kIconResource = 1;

// Control identifiers start above IDOK and IDCANCEL, which the dialog keys send.
enum : WORD {
  kFolderEditId = 100,
  kBrowseButtonId,
  kOnTopCheckBoxId,
  kDisplayListId,
  kOrderLabelId,
  kDeleteItemId = 200,
};

// Sizes in pixels at 96 dots per inch.
constexpr int kWindowWidth = 310;
constexpr int kWindowHeight = 362;
using ui::layout::kMenuOffset;
using ui::layout::kNameColumnWidth;
using ui::layout::kNumberColumnWidth;

// Under Wine one look at the message queue costs 30 to 90 microseconds, three
// seconds or more over the rows of a 100,000-file pick (bench/win32_pick_bench);
// looking every 15 ms keeps the window just as responsive.
constexpr ULONGLONG kEventIntervalMs = 15;

std::wstring wide(std::string_view utf8) { return files::toWide(utf8); }

// Text on Windows' clipboard ends its lines the Windows way.
std::wstring clipboardText(std::string_view utf8) {
  std::wstring text;
  for (const wchar_t c : wide(utf8)) {
    if (c == L'\n') text += L'\r';
    text += c;
  }
  return text;
}

bool keyDown(int key) { return GetKeyState(key) < 0; }

bool existsExactly(const files::NativeName& path) {
  std::wstring exact = files::exactWidePath(path);
  // Made for a folder, it ends in a separator, which would refuse a file; a
  // drive's root keeps it.
  if (exact.size() > 1 && exact.back() == L'\\' && exact[exact.size() - 2] != L':') exact.pop_back();
  return GetFileAttributesW(exact.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int screenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The class carries the icon: the taskbar and the task switcher show it,
// while the modal frame keeps it out of the caption.
bool registerWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return true;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once created
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

MainWindow::MainWindow(Options options) : options_(std::move(options)), commands_(*this) {}

std::unique_ptr<MainWindow> MainWindow::create(HINSTANCE instance, Options options) {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!registerWindowClass(instance)) return nullptr;

  std::unique_ptr<MainWindow> self(new MainWindow(std::move(options)));
  const int dpi = screenDpi();
  const int width = MulDiv(kWindowWidth, dpi, 96);
  const int height = MulDiv(kWindowHeight, dpi, 96);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // Fixed frame with a close button only; the app-window style keeps the
  // taskbar entry.
  self->window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kWindowClass,
                                  wide(ui::texts::kCaption).c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, left, top,
                                  width, height, nullptr, nullptr, instance, nullptr);
  if (!self->window_) return nullptr;
  SetWindowLongPtrW(self->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self.get()));
  SetWindowLongPtrW(self->window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::windowProcedure));

  self->createControls(instance);
  self->commands_.displayList().setObserver(self.get());
  self->showRowCount();
  DragAcceptFiles(self->window_, TRUE);
  installMessageBoxRedirect(self->window_);
  return self;
}

MainWindow::~MainWindow() {
  commands_.displayList().setObserver(nullptr);
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (menu_) DestroyMenu(menu_);
}

void MainWindow::createControls(HINSTANCE instance) {
  const int dpi = screenDpi();
  auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  auto make = [&](DWORD exStyle, const wchar_t* className, std::string_view text, DWORD style, int x, int y, int width,
                  int height, WORD id) {
    const HWND control = CreateWindowExW(exStyle, className, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                         scale(x), scale(y), scale(width), scale(height), window_,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, font, FALSE);
    return control;
  };

  // Created in the order Tab visits them.
  folderEdit_ = make(WS_EX_STATICEDGE, L"EDIT", ui::texts::kFolderPrompt,
                     WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL | ES_LEFT, 4, 4, 240, 18, kFolderEditId);
  browseButton_ =
      make(0, L"BUTTON", ui::texts::kBrowseButton, WS_TABSTOP | BS_PUSHBUTTON, 252, 3, 48, 19, kBrowseButtonId);
  onTopCheckBox_ = make(0, L"BUTTON", ui::texts::kOnTopCheckBox, WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER,
                        184, 311, 116, 18, kOnTopCheckBoxId);
  displayList_ =
      make(0, WC_LISTVIEWW, "",
           WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
           4, 28, 296, 280, kDisplayListId);
  orderLabel_ = make(0, L"STATIC", ui::texts::kOrderLabel, SS_LEFT | SS_CENTERIMAGE, 3, 310, 176, 18, kOrderLabelId);

  ListView_SetExtendedListViewStyle(displayList_, LVS_EX_FULLROWSELECT);
  // The rows' tips come from a tooltip of our own rather than the list's info
  // tips, which Wine's list control does not have. Unowned: under Wine an
  // owned one keeps its owner from being made topmost. No taskbar entry.
  rowTip_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(displayList_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(rowTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  digitWidth_ = 0;
  for (const wchar_t* digit : {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}) {
    digitWidth_ =
        std::max(digitWidth_,
                 static_cast<int>(SendMessageW(displayList_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(digit))));
  }
  ownColumnWidths_ = columnWidths_ = {scale(kNameColumnWidth), scale(kNumberColumnWidth)};
  std::wstring nameTitle = wide(ui::DisplayList::columnTitle(display_column::name));
  std::wstring numberTitle = wide(ui::DisplayList::columnTitle(display_column::number));
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = LVCFMT_LEFT;
  column.cx = ownColumnWidths_.name;
  column.pszText = nameTitle.data();
  SendMessageW(displayList_, LVM_INSERTCOLUMNW, display_column::name, reinterpret_cast<LPARAM>(&column));
  column.fmt = LVCFMT_CENTER;
  column.cx = ownColumnWidths_.number;
  column.pszText = numberTitle.data();
  SendMessageW(displayList_, LVM_INSERTCOLUMNW, display_column::number, reinterpret_cast<LPARAM>(&column));

  menu_ = CreatePopupMenu();
  AppendMenuW(menu_, MF_STRING, kDeleteItemId, wide(ui::texts::kDeleteMenuItem).c_str());
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CONTEXTMENU:
      // The keyboard's menu request comes without a position; the mouse's
      // is answered at NM_RCLICK.
      if (reinterpret_cast<HWND>(wParam) == displayList_ && GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) {
        onDisplayListMenuKey();
        return 0;
      }
      break;
    case WM_DROPFILES:
      onDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CTLCOLORSTATIC: {
      const auto control = reinterpret_cast<HWND>(lParam);
      const auto dc = reinterpret_cast<HDC>(wParam);
      if (control == orderLabel_) {
        SetTextColor(dc, RGB(255, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      if (control == folderEdit_) {  // read-only edits would be grey
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      }
      break;
    }
    case WM_CLOSE:
      onClose();
      return 0;
    case WM_DESTROY:
      DestroyWindow(rowTip_);  // unowned, so it would outlive the window
      rowTip_ = nullptr;
      if (options_.quitOnDestroy) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      const HWND gone = window_;
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      window_ = nullptr;
      closing_ = true;
      return DefWindowProcW(gone, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::onCommand(WORD id, WORD code) {
  switch (id) {
    case kBrowseButtonId:
      if (code != BN_CLICKED) return;
      commands_.onBrowseClicked();
      destroyIfClosed();
      return;
    case kOnTopCheckBoxId:
      if (code == BN_CLICKED) commands_.onOnTopClicked(SendMessageW(onTopCheckBox_, BM_GETCHECK, 0, 0) == BST_CHECKED);
      return;
    case kDeleteItemId:
      commands_.deleteSelectedFile();
      return;
    case IDCANCEL:  // Esc, through the dialog keys
      onClose();
      return;
    default:
      return;
  }
}

LRESULT MainWindow::onNotify(const NMHDR& header) {
  if (header.hwndFrom == rowTip_ && header.code == TTN_GETDISPINFOW) {
    auto& tip = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
    tipText_ = wide(commands_.displayRowTip(rowUnderPointer()));
    tip.lpszText = tipText_.data();
    return 0;
  }
  if (header.hwndFrom != displayList_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
      if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        cellText_ = wide(commands_.displayList().getCell(item.iItem, item.iSubItem));
        lstrcpynW(item.pszText, cellText_.c_str(), item.cchTextMax);
      }
      return 0;
    }
    case NM_CLICK:
    case NM_RCLICK: {
      // A click on blank space leaves no row chosen, so the menu acts on nothing.
      LVHITTESTINFO hit{};
      hit.pt = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
      if (SendMessageW(displayList_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0) clearSelection();
      if (header.code == NM_RCLICK) onDisplayListRightClick();
      return 0;
    }
    default:
      return 0;
  }
}

void MainWindow::onDisplayListRightClick() {
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, cursor.x + kMenuOffset, cursor.y + kMenuOffset,
                 0, window_, nullptr);
}

void MainWindow::onDisplayListMenuKey() {
  // No row chosen: no menu, as nothing is there to act on.
  const std::optional<std::int32_t> row = selectedDisplayRow();
  if (!row) return;
  SendMessageW(displayList_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(*row), FALSE);
  RECT cell{};
  cell.left = LVIR_BOUNDS;
  SendMessageW(displayList_, LVM_GETITEMRECT, static_cast<WPARAM>(*row), reinterpret_cast<LPARAM>(&cell));
  POINT at{cell.left, cell.bottom};
  ClientToScreen(displayList_, &at);
  TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
}

void MainWindow::onDropFiles(HDROP drop) {
  // Several items dropped together: the first one decides.
  std::wstring path(DragQueryFileW(drop, 0, nullptr, 0), L'\0');
  if (!path.empty()) DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
  DragFinish(drop);
  // Unlike a start argument, a drop of nothing is no request to look.
  if (path.empty() || commands_.pickRunning()) return;
  const files::NativeName dropped = files::fromWide(path);
  if (!existsExactly(dropped)) return;
  if (const std::optional<files::NativeName> folder = files::folderToPick(dropped)) pick(*folder);
}

void MainWindow::pick(const files::NativeName& folder) {
  commands_.pick(folder);
  destroyIfClosed();
}

void MainWindow::destroyIfClosed() {
  if (closing_ && window_ && !commands_.pickRunning()) DestroyWindow(window_);
}

std::wstring MainWindow::dialogStartFolder() const {
  const files::NativeName& picked = commands_.pickedFolder();
  if (picked.empty()) return {};
  const DWORD attributes = GetFileAttributesW(files::exactWidePath(picked).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  std::wstring folder = wide(picked);
  // The shell names a folder without the final separator; a drive's root keeps its own.
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

bool MainWindow::onShortcut(const MSG& message) {
  // Shift+F10 asks for the list's menu (DefWindowProc turns it into
  // WM_CONTEXTMENU); its release must not then put the window into the
  // system menu's keyboard mode.
  if (message.wParam == VK_F10) {
    if (message.message == WM_SYSKEYDOWN) menuKeyDown_ = keyDown(VK_SHIFT);
    if (message.message == WM_SYSKEYUP && menuKeyDown_) {
      menuKeyDown_ = false;
      return true;
    }
    return false;
  }
  // The menu key: answered here, once, on the list; Windows answers it from
  // its default procedure and Wine's has nothing for it.
  if (message.wParam == VK_APPS && message.hwnd == displayList_) {
    if (message.message == WM_KEYDOWN) onDisplayListMenuKey();
    return message.message == WM_KEYDOWN || message.message == WM_KEYUP;
  }
  if (message.message != WM_KEYDOWN) return false;
  const bool control = keyDown(VK_CONTROL);
  const bool shift = keyDown(VK_SHIFT);
  if (message.wParam == VK_F5 && !control && !shift && !keyDown(VK_MENU)) {
    commands_.refresh();
    destroyIfClosed();
    return true;
  }
  if (message.wParam != 'C' || !control || keyDown(VK_MENU)) return false;
  if (shift) {
    // Exactly what the list shows, even when that is nothing: a paste must
    // never bring back an earlier folder's order. Before the first pick the
    // list shows no order at all.
    if (!commands_.pickedFolder().empty()) copyToClipboard(commands_.mergeOrderText());
    return true;
  }
  // Elsewhere Ctrl+C is the control's own (the edit box copies its selection).
  if (message.hwnd != displayList_) return false;
  if (const std::optional<std::int32_t> row = selectedDisplayRow()) {
    copyToClipboard(commands_.displayList().getCell(*row, display_column::name));
  }
  return true;
}

void MainWindow::copyToClipboard(std::string_view text) {
  const std::wstring units = clipboardText(text);
  const SIZE_T bytes = (units.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return;
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, units.c_str(), bytes);
    GlobalUnlock(memory);
  }
  if (!OpenClipboard(window_)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // Once set, the clipboard owns the memory.
  if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  CloseClipboard();
}

void MainWindow::onClose() {
  // A running pick still holds the window; it is ended and the window goes after it.
  if (commands_.pickRunning()) {
    closing_ = true;
    ShowWindow(window_, SW_HIDE);
    return;
  }
  DestroyWindow(window_);
}

bool MainWindow::preTranslate(MSG& message) {
  if (!window_) return false;
  const bool ours = message.hwnd == window_ || IsChild(window_, message.hwnd);
  if (ours && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    onClose();
    return true;
  }
  if (ours && onShortcut(message)) return true;
  if (message.hwnd == displayList_ && message.message == WM_MOUSEMOVE) followPointerWithTip();
  return IsDialogMessageW(window_, &message) != 0;
}

std::int32_t MainWindow::rowUnderPointer() const {
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(displayList_, &hit.pt);
  return static_cast<std::int32_t>(SendMessageW(displayList_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void MainWindow::followPointerWithTip() {
  const std::int32_t row = rowUnderPointer();
  if (row == tipRow_) return;
  tipRow_ = row;
  // The whole list is one tool: a tip shown for one row is taken down, and
  // shows the next row's after the usual pause.
  SendMessageW(rowTip_, TTM_ACTIVATE, FALSE, 0);
  SendMessageW(rowTip_, TTM_ACTIVATE, TRUE, 0);
}

void MainWindow::clearSelection() {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(displayList_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void MainWindow::clearRowState(std::int32_t row) {
  if (row < 0) return;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(displayList_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void MainWindow::showRowCount() {
  SendMessageW(displayList_, LVM_SETITEMCOUNT, static_cast<WPARAM>(commands_.displayList().rowCount()), 0);
  fitColumns();
  InvalidateRect(displayList_, nullptr, FALSE);
}

void MainWindow::fitColumns() {
  const ui::layout::ColumnWidths widths =
      ui::layout::displayColumnWidths(commands_.displayList().rowCount(), digitWidth_, ownColumnWidths_);
  if (widths == columnWidths_) return;
  columnWidths_ = widths;
  SendMessageW(displayList_, LVM_SETCOLUMNWIDTH, display_column::name, MAKELPARAM(widths.name, 0));
  SendMessageW(displayList_, LVM_SETCOLUMNWIDTH, display_column::number, MAKELPARAM(widths.number, 0));
}

// Selections are kept by index: after a deletion it would fall on the next
// row, which the user never chose. Only the deleted row's place and the focus
// are cleared: clearing all rows at once makes Wine visit every one of them.
void MainWindow::rowDeleted() {
  clearRowState(deletedRow_);
  clearRowState(
      static_cast<std::int32_t>(SendMessageW(displayList_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
  showRowCount();
}

void MainWindow::tableReset() {
  clearSelection();
  showRowCount();
}

void MainWindow::cellChanged(std::int32_t row, std::int32_t) {
  SendMessageW(displayList_, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

void MainWindow::setFolderText(const std::string& text) { SetWindowTextW(folderEdit_, wide(text).c_str()); }

ui::FolderChoice MainWindow::browseForFolder(const std::string& instruction) {
  return browseModally(options_.folderChooser ? options_.folderChooser : FolderChooser(chooseFolderWithShell),
                       wide(instruction), dialogStartFolder());
}

void MainWindow::showStopBox(const std::string& text, const std::string& caption) {
  // Wide, so Chinese shows on a Windows set to any language; owned by this
  // window, so only it waits for the box.
  MessageBoxW(IsWindow(window_) ? window_ : nullptr, wide(text).c_str(), wide(caption).c_str(), MB_ICONSTOP | MB_OK);
}

PickProgress MainWindow::processPendingEvents() {
  if (closing_) return PickProgress::Abandon;
  if (GetTickCount64() - eventsHandledAt_ < kEventIntervalMs) return PickProgress::Continue;
  MSG message;
  while (!closing_ && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) break;
    if (!preTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  eventsHandledAt_ = GetTickCount64();
  return closing_ ? PickProgress::Abandon : PickProgress::Continue;
}

std::optional<std::int32_t> MainWindow::selectedDisplayRow() const {
  const auto row =
      static_cast<std::int32_t>(SendMessageW(displayList_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return std::nullopt;
  return row;
}

void MainWindow::setAlwaysOnTop(bool onTop) {
  SetWindowPos(window_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int runMessageLoop(MainWindow& window) {
  MSG message;
  BOOL result = 0;
  while ((result = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (!window.preTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return result == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace imgorder::win32
