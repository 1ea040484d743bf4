// SPDX-License-Identifier: MIT
// Windows: CreateProcessW with pipes. The child's command line is one string
// that its C runtime splits again, so each argument is quoted the way that
// runtime reads it back; arguments and folder go over in UTF-16.
#include "testsupport/Subprocess.h"

#include <windows.h>

#include <memory>
#include <system_error>
#include <thread>

namespace testsupport {
namespace {

using Handle = std::unique_ptr<void, decltype(&::CloseHandle)>;

[[noreturn]] void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

std::wstring Utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// In quotes when it is empty or holds blanks or quotes; a quote, and the
// backslashes right before a quote or the closing quote, escaped.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L'"';
}

// A pipe whose one end the child inherits; the parent keeps the other.
struct Pipe {
  Handle read{nullptr, &::CloseHandle};
  Handle write{nullptr, &::CloseHandle};
};

Pipe MakePipe(bool child_reads) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!::CreatePipe(&read, &write, &inherited, 0)) ThrowLastError("CreatePipe");
  Pipe pipe;
  pipe.read.reset(read);
  pipe.write.reset(write);
  ::SetHandleInformation(child_reads ? write : read, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD count = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0)
    text.append(buffer, count);
  return text;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      std::string_view input) {
  Pipe in = MakePipe(true);
  Pipe out = MakePipe(false);
  Pipe err = MakePipe(false);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read.get();
  startup.hStdOutput = out.write.get();
  startup.hStdError = err.write.get();

  std::wstring command_line;
  for (const std::string& arg : argv) {
    if (!command_line.empty()) command_line += L' ';
    command_line += Quoted(Utf16(arg));
  }
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(Utf16(argv[0]).c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                        nullptr, directory.c_str(), &startup, &process))
    ThrowLastError(argv[0].c_str());
  const Handle child(process.hProcess, &::CloseHandle);
  ::CloseHandle(process.hThread);
  // The child has its ends now; with the parent's copies open, reading would
  // never come to the end of the output.
  in.read.reset();
  out.write.reset();
  err.write.reset();

  // Each pipe on its own thread: a child blocked on one must not wait for the other.
  std::thread feeder([&in, input]() mutable {
    for (DWORD written = 0; !input.empty(); input.remove_prefix(written)) {
      if (!::WriteFile(in.write.get(), input.data(), static_cast<DWORD>(input.size()), &written,
                       nullptr))
        break;
    }
    in.write.reset();
  });
  ProgramRun run;
  std::thread err_reader([&run, &err] { run.err = ReadAll(err.read.get()); });
  run.out = ReadAll(out.read.get());
  err_reader.join();
  feeder.join();

  DWORD code = 0;
  ::WaitForSingleObject(child.get(), INFINITE);
  if (::GetExitCodeProcess(child.get(), &code)) run.exit_code = static_cast<int>(code);
  return run;
}

}  // namespace testsupport
