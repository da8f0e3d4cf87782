/*
 * Wraps two ntdll calls on an open folder handle. One opens an entry by a name relative to that
 * folder. The other reads the folder's entries a bufferful at a time. Both take names as counted
 * wide strings, never as parsed Win32 paths.
 */
#include "files/ntdll_win32.h"

// mingw-w64's winternl.h leaves this one out.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apcRoutine, PVOID apcContext,
                                               PIO_STATUS_BLOCK ioStatus, PVOID information, ULONG length,
                                               FILE_INFORMATION_CLASS informationClass, BOOLEAN returnSingleEntry,
                                               PUNICODE_STRING fileName, BOOLEAN restartScan);

namespace imgorder::files {

NTSTATUS openInFolder(HANDLE folder, std::wstring_view name, ACCESS_MASK access, HANDLE& handle) {
  handle = INVALID_HANDLE_VALUE;
  UNICODE_STRING relative;
  relative.Buffer = const_cast<PWSTR>(name.data());
  // UNICODE_STRING lengths count bytes, so a 5-character name gives 10, and no terminating null is
  // read.
  relative.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  relative.MaximumLength = relative.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &relative, 0, folder, nullptr);
  IO_STATUS_BLOCK ioStatus{};
  HANDLE opened = nullptr;
  // FILE_READ_ATTRIBUTES and SYNCHRONIZE are added to whatever the caller asks for. SYNCHRONIZE is
  // required by FILE_SYNCHRONOUS_IO_NONALERT, which makes later I/O on the handle wait for
  // completion.
  const NTSTATUS status = NtCreateFile(&opened, access | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &attributes, &ioStatus,
                                       nullptr, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                                       FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  // handle changes only on success, so callers can test it against INVALID_HANDLE_VALUE.
  if (NT_SUCCESS(status)) handle = opened;
  return status;
}

NTSTATUS readFolderBatch(HANDLE folder, void* buffer, ULONG size, bool restart) {
  IO_STATUS_BLOCK ioStatus{};
  // FALSE asks for as many records as fit in the buffer rather than one. No name pattern filters
  // them, and restart begins again at the folder's first entry.
  return NtQueryDirectoryFile(folder, nullptr, nullptr, nullptr, &ioStatus, buffer, size,
                              FileIdBothDirectoryInformation, FALSE, nullptr, restart ? TRUE : FALSE);
}

}  // namespace imgorder::files
