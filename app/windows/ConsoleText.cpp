// SPDX-License-Identifier: MIT
#include "ConsoleText.h"

#include <windows.h>

#include <string>

namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

// The text as a file or a pipe from a console gets it: in the console's code
// page with CR LF, where type and more show it right; a character the code
// page lacks becomes "?". Without a console, UTF-8 as on Linux.
std::string ForTheConsolesReader(std::string_view text) {
  const UINT code_page = ::GetConsoleOutputCP();
  if (code_page == 0) return std::string(text);
  std::string lines;
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  if (code_page == CP_UTF8 || lines.empty()) return lines;
  const std::wstring wide = Wide(lines);
  const int length = static_cast<int>(wide.size());
  const int size = ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), length,
                                         nullptr, 0, "?", nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), length, bytes.data(), size,
                        "?", nullptr);
  return bytes;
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
    const std::string bytes = ForTheConsolesReader(text);
    ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  } else {
    ::MessageBoxW(nullptr, Wide(text).c_str(), L"Morvane",
                  MB_OK | (stream == ConsoleStream::kOutput ? MB_ICONINFORMATION : MB_ICONERROR));
  }
  if (opened) ::CloseHandle(handle);
}
