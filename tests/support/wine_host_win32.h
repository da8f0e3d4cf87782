#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "files/wide_name_win32.h"

namespace imgorder::testing {

// Under Wine, the host behind a Windows path: what only the host can make,
// such as a file name holding a backslash.

// The host path of a Windows path; empty when not under Wine.
inline std::string hostPath(const std::string& windowsPath) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixFileName) return {};
  char* host = unixFileName(files::toWide(windowsPath).c_str());
  if (!host) return {};
  std::string out(host);
  HeapFree(GetProcessHeap(), 0, host);
  return out;
}

// Runs `script` with the host's sh in `folder` (a Windows path), waiting for
// it to end. Wine starts a host program without a handle to wait on, so the
// script leaves a mark when done.
inline void runOnHost(const std::string& folder, const std::string& script) {
  const std::string hostFolder = hostPath(folder);
  ASSERT_FALSE(hostFolder.empty()) << "not under Wine";
  const std::string mark = folder + "\\host-script-done";
  DeleteFileW(files::toWide(mark).c_str());
  {
    std::ofstream file(std::filesystem::path(files::toWide(folder + "\\host-script.sh")), std::ios::binary);
    file << "cd '" << hostFolder << "' || exit\n" << script << "\nrm host-script.sh\n: >host-script-done\n";
  }
  std::wstring command = L"Z:\\bin\\sh \"" + files::toWide(hostFolder) + L"/host-script.sh\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      << GetLastError();
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  for (int waited = 0; GetFileAttributesW(files::toWide(mark).c_str()) == INVALID_FILE_ATTRIBUTES; ++waited) {
    ASSERT_LT(waited, 1000) << "the host script did not finish: " << script;
    Sleep(10);
  }
  DeleteFileW(files::toWide(mark).c_str());
}

}  // namespace imgorder::testing
