// SPDX-License-Identifier: MIT
#include "ConsoleText.h"

#include <windows.h>

#include <string>

#include "formats/ConsoleCodePage.h"

namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void WriteConsoleText(ConsoleStream stream, std::string_view text) {
  // The console of cmd.exe, where the window was started from one; a program
  // without a console of its own has to join it.
  const bool in_console = ::AttachConsole(ATTACH_PARENT_PROCESS) != 0 ||
                          ::GetLastError() == ERROR_ACCESS_DENIED;  // joined one already
  HANDLE handle =
      ::GetStdHandle(stream == ConsoleStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  bool opened = false;
  if ((handle == nullptr || handle == INVALID_HANDLE_VALUE) && in_console) {
    handle = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    opened = handle != INVALID_HANDLE_VALUE;
  }
  DWORD written = 0;
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && IsConsole(handle)) {
    // cmd.exe has shown its prompt already: the text begins on a line of its own.
    std::string line = "\n";
    line += text;
    const std::wstring wide = Wide(line);
    ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    const std::string bytes = formats::ForTheConsolesReader(text);
    ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  } else {
    ::MessageBoxW(nullptr, Wide(text).c_str(), L"Morvane",
                  MB_OK | (stream == ConsoleStream::kOutput ? MB_ICONINFORMATION : MB_ICONERROR));
  }
  if (opened) ::CloseHandle(handle);
}
