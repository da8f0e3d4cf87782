#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "files/wide_name_win32.h"

namespace {

// imgorder-cli.exe of this build, run as a user runs it in a console.
std::wstring listerCommand(const std::string& arguments) {
  return L"\"" + imgorder::files::toWide(IMGORDER_CLI_EXE) + L"\" " + imgorder::files::toWide(arguments);
}

// Runs the lister, its error output sent to a pipe; returns what it wrote
// there.
std::string errorOutputOf(const std::string& arguments) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  std::wstring command = listerCommand(arguments);
  EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
      << GetLastError();
  CloseHandle(writeEnd);
  std::string out;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return out;
}

TEST(ListerConsoleText, TheSystemsReasonComesAsUtf8OnOneLine) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  const std::string missing = imgorder::files::fromWide(temp) + "imgorder-no-such-folder";
  const std::string text = errorOutputOf("\"" + missing + "\"");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  // Under a Chinese Windows the reason is Chinese: it must be UTF-8, as the
  // folder's name is, never code page 936 bytes.
  EXPECT_NE(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0),
            0)
      << text;
  EXPECT_NE(text.find(missing + ": "), std::string::npos) << text;
}

TEST(ListerConsoleText, TheConsolesCodePageIsGivenBack) {
  // A console of our own, in the code page a Chinese Windows gives it.
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << GetLastError();
  ASSERT_TRUE(SetConsoleOutputCP(936));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring command = listerCommand("--version");
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(GetConsoleOutputCP(), 936u);
  FreeConsole();
}

}  // namespace
