/*
 * Checks the MessageBoxA redirect: installMessageBoxRedirect overwrites the first bytes of the
 * MessageBoxA entry in this process so that calls reach redirectedMessageBox, which makes the main
 * window the owner. The fixture saves the entry's first eight bytes before installing and creates
 * two plain windows, one as the main window and one as another owner or bystander.
 * releaseRedirectBuffers in TearDown is what puts the saved bytes back. BoxWatcher answers each
 * box and records its owner, state and texts.
 */
#include "ui/win32/message_box_redirect.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "tests/win32/shown_box.h"

namespace imgorder::win32 {
namespace {

using testing::BoxWatcher;

// The first eight bytes at MessageBoxA's address in this process, enough to cover the patch and
// one byte after it.
std::array<std::uint8_t, 8> entryBytes() {
  std::array<std::uint8_t, 8> bytes{};
  const auto* entry =
      reinterpret_cast<const std::uint8_t*>(GetProcAddress(GetModuleHandleA("user32.dll"), "MessageBoxA"));
  std::memcpy(bytes.data(), entry, bytes.size());
  return bytes;
}

HWND makeWindow(const wchar_t* title) {
  return CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

class MessageBoxRedirect : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before installing, so it holds the unpatched bytes that later tests compare against.
    original_ = entryBytes();
    main_ = makeWindow(L"main");
    other_ = makeWindow(L"other");
    ASSERT_TRUE(main_ && other_);
    installMessageBoxRedirect(main_);
  }
  void TearDown() override {
    releaseRedirectBuffers();
    // Some tests have already destroyed the main window.
    if (IsWindow(main_)) DestroyWindow(main_);
    DestroyWindow(other_);
  }

  std::array<std::uint8_t, 8> original_{};
  HWND main_ = nullptr;
  HWND other_ = nullptr;
};

TEST_F(MessageBoxRedirect, EveryBoxIsOwnedByTheMainWindowAndKeepsItsOtherFlags) {
  struct Case {
    const char* name;
    bool askOther;  // else no owner
    UINT style;
    bool topmost;  // the system-modal flag shows as a topmost box
  };
  const Case cases[] = {
      {"task-modal, other owner", true, MB_ICONERROR | MB_TASKMODAL, false},
      {"plain, no owner", false, MB_ICONERROR, false},
      {"system-modal kept", true, MB_ICONERROR | MB_SYSTEMMODAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxWatcher watcher(other_);
    // IDOK because BoxWatcher answers with that by default, whatever owner was asked for.
    EXPECT_EQ(MessageBoxA(c.askOther ? other_ : nullptr, "text", "caption", c.style), IDOK);
    ASSERT_TRUE(watcher.last().seen);
    EXPECT_EQ(watcher.last().owner, main_);
    EXPECT_FALSE(watcher.last().ownerEnabled);  // modal to the main window
    EXPECT_EQ(watcher.last().topmost, c.topmost);
    EXPECT_EQ(watcher.last().text, L"text");
    EXPECT_EQ(watcher.last().caption, L"caption");
    EXPECT_TRUE(IsWindowEnabled(main_));
  }
}

TEST_F(MessageBoxRedirect, MissingTextsShowEmptyWithNoDefaultCaption) {
  BoxWatcher watcher;
  MessageBoxA(other_, nullptr, nullptr, MB_ICONERROR | MB_TASKMODAL);
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().text, L"");
  EXPECT_EQ(watcher.last().caption, L"");
}

TEST_F(MessageBoxRedirect, WithTheMainWindowGoneABoxHasNoOwnerAndIsNotTaskModal) {
  // With the main window gone, the redirect has no owner to give the box.
  DestroyWindow(main_);
  BoxWatcher watcher(other_);
  MessageBoxA(other_, "text", "", MB_ICONERROR | MB_TASKMODAL);
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().owner, nullptr);
  // A task-modal box without owner would have disabled every window of the thread.
  EXPECT_TRUE(watcher.bystanderEnabled());
}

TEST_F(MessageBoxRedirect, TheEntryIsPatchedUntilReleaseRestoresItsBytes) {
  const std::array<std::uint8_t, 8> patched = entryBytes();
  EXPECT_EQ(patched[0], 0xB8);  // mov eax, imm32
  std::uint32_t target = 0;
  // The four bytes after the opcode hold a 32-bit address, which must equal
  // redirectedMessageBox's.
  std::memcpy(&target, &patched[1], 4);
  EXPECT_EQ(target, reinterpret_cast<std::uintptr_t>(&redirectedMessageBox));
  EXPECT_EQ(patched[5], 0xFF);  // jmp eax
  EXPECT_EQ(patched[6], 0xE0);
  EXPECT_EQ(patched[7], original_[7]);

  // A box shown during the redirect leaves the patch in place afterwards.
  {
    BoxWatcher watcher;
    MessageBoxA(nullptr, "text", "", MB_OK);
  }
  EXPECT_EQ(entryBytes(), patched);

  installMessageBoxRedirect(main_);  // again: must not take the patch for the entry's bytes
  EXPECT_EQ(entryBytes(), patched);

  // Only correct if the second install kept the originally saved bytes; otherwise this would write
  // the patch back.
  releaseRedirectBuffers();
  EXPECT_EQ(entryBytes(), original_);
  BoxWatcher watcher(other_);
  MessageBoxA(other_, "text", "", MB_OK);
  ASSERT_TRUE(watcher.last().seen);
  EXPECT_EQ(watcher.last().owner, other_);  // MessageBoxA is the system's own again
}

}  // namespace
}  // namespace imgorder::win32
