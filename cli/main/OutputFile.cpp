// SPDX-License-Identifier: MIT
#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Messages.h"
#include "StandardStreams.h"
#include "table/IoErrors.h"
#include "table/TableFile.h"

namespace cli {
namespace {

// Sends each output of a run to a standard stream, directly to a device or pipe, or to a file that
// the output set replaces. CheckOutputPlace can refuse an impossible name beforehand; RunOutputs
// then sorts names with IsWrittenDirectly and records option and file beside each output. Failures
// travel as Windows error numbers on every host, errno being converted first, and are worded from
// that number. The records must keep the order of the set's outputs, since a failure finds its
// name by index.
std::string Reason(int code) {
  switch (code) {
    case table::win::kFileNotFound:
    case table::win::kPathNotFound:
      return _("its folder does not exist");
    case table::win::kTooManyOpenFiles:
      return _("too many files are open");
    case table::win::kAccessDenied:
      return std::string(
          _("access denied: the file is read-only, or the folder may not be "
            "written"));
    case table::win::kSharingViolation:
      return _("another program is writing the file");
    case table::win::kDiskFull:
      return _("the disk is full");
    case table::win::kFileNameTooLong:
      return _("the name is too long");
    default:
      return Format(_("I/O error {0}"), code);
  }
}

std::string Named(std::string_view option, std::string_view file) {
  if (file == "-") return _("standard output");
  return std::string(option) + " '" + std::string(file) + "'";
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Must be called straight after the failing call, before another library call can change errno.
[[noreturn]] void ThrowErrno() {
  throw table::IoFailure(table::WindowsCodeFromErrno(errno));
}

}  // namespace

std::string FailureMessage(std::string_view option, std::string_view file, int code) {
  return Format("{0}: {1}", Named(option, file), Reason(code));
}

std::string StandardInputFailureMessage(int code) {
  return Format("{0}: {1}", _("standard input"), Reason(code));
}

void CheckOutputPlace(std::string_view option, std::string_view file) {
  if (file == "-") return;
  const std::filesystem::path path = PathFromUtf8(file);
#ifdef _WIN32
  // A device has no folder to look for: \\.\NUL lies in none.
  if (IsWrittenDirectly(path)) return;
#endif
  std::error_code error;
  // The error_code overload keeps a missing file from throwing: it is simply no directory, and the
  // check goes on to its folder.
  if (std::filesystem::is_directory(path, error)) {
    throw OutputFailure(Format("{0}: {1}", Named(option, file), _("that is a folder")));
  }
  // Made absolute first, because a bare name like "sine.h" has an empty parent path; its folder is
  // then the current one. If the path cannot be resolved, the folder check is skipped.
  const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  if (!error && !std::filesystem::is_directory(folder, error)) {
    throw OutputFailure(FailureMessage(option, file, table::win::kPathNotFound));
  }
}

bool IsWrittenDirectly(const std::filesystem::path& file) {
#ifdef _WIN32
  // NUL (in any case, as \\.\NUL too), CON, COM1, a named pipe: Windows
  // tells what a name stands for by the kind of what it opens, where the
  // standard library sees no file at all.
  const HANDLE handle =
      ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A name that cannot be opened, such as a file not made yet, counts as a plain file. The open
  // asks for no access rights and creates nothing.
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
#else
  std::error_code error;
  // /dev/stdout and /proc/self/fd/1 name an open file, which may be a plain
  // file that a shell opened: replaced, it would not be the file the shell
  // reads; and neither folder takes a new file beside it.
  const std::string spelled =
      std::filesystem::absolute(file, error).lexically_normal().generic_string();
  if (spelled.starts_with("/dev/") || spelled.starts_with("/proc/")) return true;
  // Follows symbolic links, so a link to a pipe counts as a pipe. A missing file does not exist by
  // this status and gives false; so does a folder, which CheckOutputPlace refuses.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
#endif
}

void WriteDirectly(const std::filesystem::path& file, std::string_view bytes) {
#ifdef _WIN32
  std::unique_ptr<std::FILE, FileCloser> stream(_wfopen(file.c_str(), L"wb"));
#else
  std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "wb"));
#endif
  if (!stream) ThrowErrno();
  // The error number is taken before unwinding closes the stream, so that close cannot replace it.
  // Empty `bytes` pass, as 0 equals 0.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) ThrowErrno();
  // Buffered bytes may reach the device only here, so a full disk can first show now. release()
  // keeps FileCloser from closing the stream a second time.
  if (std::fclose(stream.release()) != 0) ThrowErrno();
}

table::TableOutput& RunOutputs::Add(std::string_view option, const std::string& file) {
  table::TableOutput* output = nullptr;
  if (file == "-") {
    output = &set_.AddDelivered([](std::string_view bytes) { WriteStandardOutput(bytes); });
  } else if (std::filesystem::path path = PathFromUtf8(file); IsWrittenDirectly(path)) {
    output = &set_.AddDelivered(
        [path = std::move(path)](std::string_view bytes) { WriteDirectly(path, bytes); });
  } else {
    // `path`, declared in the condition above, is still in scope here and not yet moved from: only
    // the branch not taken moves it.
    output = &set_.AddFile(std::move(path), table::kCommandLineBufferSize);
  }
  named_.push_back({std::string(option), file, output});
  return *output;
}

table::TableOutput& RunOutputs::AddText(std::string_view option, bool to_standard_error) {
  table::TableOutput& output =
      to_standard_error
          ? set_.AddDelivered([](std::string_view text) { WriteStandardError(text); })
          : set_.AddDelivered([](std::string_view text) { WriteStandardOutputText(text); });
  named_.push_back({std::string(option), "-", &output});
  return output;
}

// The first match wins if an option was added twice.
table::TableOutput* RunOutputs::Find(std::string_view option) {
  for (const Named& named : named_) {
    if (named.option == option) return named.output;
  }
  return nullptr;
}

// Holds only while Add and AddText each put exactly one entry in `set_` and one in `named_`, in
// the same order; an index past the end throws std::out_of_range.
std::string RunOutputs::Message(const table::OutputSetFailure& failure) const {
  const Named& named = named_.at(failure.Output());
  return FailureMessage(named.option, named.file, failure.Code());
}

void WriteWhole(table::TableOutput& output, std::string_view bytes) {
  output.Create();
  output.Write(bytes);
  output.Close();
}

}  // namespace cli
