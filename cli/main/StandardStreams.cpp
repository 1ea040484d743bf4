#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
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

}  // namespace

std::string ReadStandardInput() {
  UseBinaryMode(stdin);
  std::string bytes;
  char buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, count);
  if (std::ferror(stdin)) ThrowLastError();
  return bytes;
}

void WriteStandardOutput(std::string_view bytes) {
  UseBinaryMode(stdout);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) ThrowLastError();
  if (std::fflush(stdout) != 0) ThrowLastError();
}

}  // namespace cli
