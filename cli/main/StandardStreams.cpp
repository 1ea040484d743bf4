// SPDX-License-Identifier: MIT
#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "formats/Utf8.h"
#else
#include <unistd.h>
#endif

#include "table/IoErrors.h"

namespace cli {
namespace {

[[noreturn]] void ThrowLastError() {
  throw table::IoFailure(table::WindowsCodeFromErrno(errno));
}

// The table's CR LF must not become CR CR LF, nor a formula's CR LF lose its CR.
void UseBinaryMode(std::FILE* stream) {
#ifdef _WIN32
  _setmode(_fileno(stream), _O_BINARY);
#else
  (void)stream;
#endif
}

void WriteBytes(std::FILE* stream, std::string_view bytes) {
  UseBinaryMode(stream);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) ThrowLastError();
  if (std::fflush(stream) != 0) ThrowLastError();
}

#ifdef _WIN32
// A console shows the bytes written to it in its own code page (850 in a
// German cmd.exe), where "Fließkommadivision" comes out garbled; it is given
// the characters instead, which it shows whatever its code page. False when
// `stream` is no console.
bool WroteToConsole(std::FILE* stream, std::string_view text) {
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || !::GetConsoleMode(console, &mode)) return false;
  const std::u16string utf16 = formats::Utf16FromUtf8(text);
  const std::wstring wide(utf16.begin(), utf16.end());
  DWORD written = 0;
  if (!::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
    throw table::IoFailure(static_cast<int>(::GetLastError()));
  return true;
}

// Sent to a file or a pipe from a console ("> bericht.txt", "| more"), a
// text is read back in that console, by type or more, which show its bytes in
// the console's code page: it gets that code page, and Windows' CR LF. A
// character the code page lacks becomes "?". Without a console, nobody reads
// it in one: it stays UTF-8 with LF, byte for byte as on Linux, for the
// program that started this one.
std::string ForTheConsolesReader(std::string_view text) {
  const UINT code_page = ::GetConsoleOutputCP();
  if (code_page == 0) return std::string(text);
  std::string lines;
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  if (code_page == CP_UTF8 || lines.empty()) return lines;
  const std::u16string utf16 = formats::Utf16FromUtf8(lines);
  const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
  const int length = static_cast<int>(utf16.size());
  const int size = ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                         "?", nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, "?",
                        nullptr);
  return bytes;
}
#endif

void WriteText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
  if (!WroteToConsole(stream, text)) WriteBytes(stream, ForTheConsolesReader(text));
#else
  WriteBytes(stream, text);
#endif
}

}  // namespace

std::string ReadStandardInput(std::size_t limit) {
  UseBinaryMode(stdin);
  std::string bytes(limit, '\0');
  bytes.resize(std::fread(bytes.data(), 1, limit, stdin));
  if (std::ferror(stdin)) ThrowLastError();
  return bytes;
}

void WriteStandardOutput(std::string_view bytes) {
  WriteBytes(stdout, bytes);
}

void WriteStandardOutputText(std::string_view text) {
  WriteText(stdout, text);
}

void WriteStandardError(std::string_view text) noexcept {
  try {
    WriteText(stderr, text);
  } catch (...) {
  }
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
  DWORD mode = 0;
  return console != INVALID_HANDLE_VALUE && ::GetConsoleMode(console, &mode);
#else
  return ::isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace cli
