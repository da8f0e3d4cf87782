/*
 * Watches for the next dialog-class window on this thread, records what it shows and then answers
 * it. BoxWatcher sets a thread CBT hook; when such a window is activated, the hook starts a 10 ms
 * timer on it, and captureAndClose runs inside the box's own modal loop to record its owner,
 * topmost flag, texts, tree selection and the bystander's enabled state, then posts the answer.
 * All state sits in one thread-local WatchState, so only one watcher works at a time; construction
 * resets it and destruction clears it, so last() is read while the watcher is alive.
 */
#include "tests/win32/shown_box.h"

#include <commctrl.h>

namespace imgorder::testing {
namespace {

// treeWaits counts the ticks spent waiting for a folder tree to select something.
struct WatchState {
  HHOOK hook = nullptr;
  HWND bystander = nullptr;
  WORD answer = IDOK;
  bool bystanderEnabled = true;
  bool waitForTreeSelection = false;
  int treeWaits = 0;
  ShownBox last;
};
// Thread-local because hook and timer callbacks get no context pointer and the hook only watches
// this thread.
thread_local WatchState watch;

std::wstring windowText(HWND window) {
  // One extra unit for the null that GetWindowTextW writes, then trimmed to the count actually
  // copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool isMessageBox(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return std::wstring(className) == L"#32770";
}

BOOL CALLBACK takeTextOfStatic(HWND child, LPARAM into) {
  wchar_t className[16] = {};
  GetClassNameW(child, className, 16);
  // Icon statics and controls of other classes are skipped; returning FALSE stops at the first
  // text static.
  if (std::wstring(className) != L"Static" || (GetWindowLongW(child, GWL_STYLE) & SS_ICON)) return TRUE;
  *reinterpret_cast<std::wstring*>(into) = windowText(child);
  return FALSE;
}

// The text of a message box is its static control that is not the icon.
std::wstring boxText(HWND box) {
  std::wstring found;
  EnumChildWindows(box, takeTextOfStatic, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK takeTreeSelection(HWND child, LPARAM into) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (std::wstring(className) != L"SysTreeView32") return TRUE;

  // The tree's selected item; with none, enumeration stops and the text stays empty.
  const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(child, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (!item) return FALSE;
  wchar_t text[MAX_PATH] = {};
  TVITEMW tree{};
  tree.mask = TVIF_TEXT;
  tree.hItem = item;
  tree.pszText = text;
  tree.cchTextMax = MAX_PATH;
  SendMessageW(child, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tree));
  *reinterpret_cast<std::wstring*>(into) = text;
  return FALSE;
}

// Runs from the box's own message loop, once it is fully set up.
BOOL CALLBACK findTree(HWND child, LPARAM found) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (std::wstring(className) != L"SysTreeView32") return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool hasTree(HWND window) {
  bool found = false;
  EnumChildWindows(window, findTree, reinterpret_cast<LPARAM>(&found));
  return found;
}

// A folder dialog fills its tree and selects its start folder after it is
// activated, later still on a busy machine.
void CALLBACK captureAndClose(HWND window, UINT, UINT_PTR timer, DWORD) {
  std::wstring selection;
  EnumChildWindows(window, takeTreeSelection, reinterpret_cast<LPARAM>(&selection));
  // While a tree exists but has no selection, waits up to 500 ticks, about five seconds at 10 ms.
  // A box without a tree, or a watcher not asked to wait, is taken on the first tick.
  if (watch.waitForTreeSelection && selection.empty() && hasTree(window) && ++watch.treeWaits < 500) return;
  KillTimer(window, timer);
  ShownBox& box = watch.last;
  box.seen = true;
  box.owner = GetWindow(window, GW_OWNER);
  box.topmost = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  box.ownerEnabled = box.owner && IsWindowEnabled(box.owner);
  box.text = boxText(window);
  box.caption = windowText(window);
  box.treeSelection = selection;
  // False when no bystander was given.
  watch.bystanderEnabled = watch.bystander && IsWindowEnabled(watch.bystander);
  // Posted as if the answer's button were pressed, so the box closes once this callback returns.
  PostMessageW(window, WM_COMMAND, watch.answer, 0);
}

LRESULT CALLBACK onCbtEvent(int code, WPARAM wParam, LPARAM lParam) {
  const auto window = reinterpret_cast<HWND>(wParam);
  // Timer id 1 on the box itself; if the box is activated again, the same id just replaces the
  // timer.
  if (code == HCBT_ACTIVATE && isMessageBox(window)) SetTimer(window, 1, 10, captureAndClose);
  return CallNextHookEx(watch.hook, code, wParam, lParam);
}

}  // namespace

BoxWatcher::BoxWatcher(HWND bystander, WORD answer, bool waitForTreeSelection) {
  // Clears the previous watcher's results before hooking.
  watch = {};
  watch.waitForTreeSelection = waitForTreeSelection;
  watch.bystander = bystander;
  watch.answer = answer;
  watch.hook = SetWindowsHookExW(WH_CBT, onCbtEvent, nullptr, GetCurrentThreadId());
}

BoxWatcher::~BoxWatcher() {
  UnhookWindowsHookEx(watch.hook);
  // Cleared so that a later watcher starts from a fresh state.
  watch = {};
}

const ShownBox& BoxWatcher::last() const { return watch.last; }
bool BoxWatcher::bystanderEnabled() const { return watch.bystanderEnabled; }

}  // namespace imgorder::testing
