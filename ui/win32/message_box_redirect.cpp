#include "ui/win32/message_box_redirect.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace imgorder::win32 {
namespace {

constexpr std::size_t kPatchSize = 7;  // mov eax, imm32; jmp eax
constexpr std::size_t kSavedSize = 8;
constexpr UINT kTaskModal = MB_TASKMODAL;

struct RedirectState {
  HWND redirectWindow = nullptr;
  std::uint8_t* messageBoxEntry = nullptr;
  DWORD oldProtection = 0;
  std::unique_ptr<std::array<std::uint8_t, kPatchSize>> patchBytes;
  std::unique_ptr<std::array<std::uint8_t, kSavedSize>> savedEntryBytes;
};

RedirectState& state() {
  static RedirectState instance;
  return instance;
}

void writeEntry(const std::uint8_t* bytes, std::size_t size) {
  std::memcpy(state().messageBoxEntry, bytes, size);
  FlushInstructionCache(GetCurrentProcess(), state().messageBoxEntry, size);
}

}  // namespace

void installMessageBoxRedirect(HWND mainWindow) {
  RedirectState& s = state();
  s.redirectWindow = mainWindow;
  // Patching twice would save the patch itself as the entry's own bytes.
  if (s.savedEntryBytes) return;
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  auto* entry = user32 ? reinterpret_cast<std::uint8_t*>(GetProcAddress(user32, "MessageBoxA")) : nullptr;
  // Without a writable entry there is nothing to patch; boxes then keep
  // the owner their callers give.
  if (!entry || !VirtualProtect(entry, kSavedSize, PAGE_EXECUTE_READWRITE, &s.oldProtection)) return;
  s.messageBoxEntry = entry;

  const auto target = reinterpret_cast<std::uintptr_t>(&redirectedMessageBox);
  s.patchBytes = std::make_unique<std::array<std::uint8_t, kPatchSize>>();
  auto& patch = *s.patchBytes;
  patch[0] = 0xB8;
  for (std::size_t i = 0; i < 4; ++i) patch[1 + i] = static_cast<std::uint8_t>(target >> (8 * i));
  patch[5] = 0xFF;
  patch[6] = 0xE0;

  s.savedEntryBytes = std::make_unique<std::array<std::uint8_t, kSavedSize>>();
  std::memcpy(s.savedEntryBytes->data(), entry, kSavedSize);
  writeEntry(patch.data(), kPatchSize);
}

int WINAPI redirectedMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  RedirectState& s = state();
  const std::string textCopy = text ? text : "";
  const std::string captionCopy = caption ? caption : "";

  // The real routine runs unpatched; a box asked for from inside this one's
  // message loop therefore shows as it was asked.
  writeEntry(s.savedEntryBytes->data(), kSavedSize);
  const HWND owner = IsWindow(s.redirectWindow) ? s.redirectWindow : nullptr;
  const int result = MessageBoxA(owner, textCopy.c_str(), captionCopy.c_str(), style & ~kTaskModal);
  if (s.patchBytes) writeEntry(s.patchBytes->data(), kPatchSize);
  return result;
}

void releaseRedirectBuffers() {
  RedirectState& s = state();
  if (s.messageBoxEntry && s.savedEntryBytes) {
    writeEntry(s.savedEntryBytes->data(), kSavedSize);
    DWORD ignored = 0;
    VirtualProtect(s.messageBoxEntry, kSavedSize, s.oldProtection, &ignored);
  }
  s.messageBoxEntry = nullptr;
  s.patchBytes.reset();
  s.savedEntryBytes.reset();
}

}  // namespace imgorder::win32
