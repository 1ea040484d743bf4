#pragma once
// The table file as a request writes it. The bytes go through a 128-byte
// buffer into a new file beside "DDS-Tabelle.txt", which takes the old file's
// place by rename only once it is complete and closed, so a failed request
// never leaves an emptied or partial table behind. A failing operation only
// sets a pending Windows error code (later operations then do nothing);
// Check() turns it into an IoFailure, at the points where the request checks.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace table {

class TableFile {
 public:
  explicit TableFile(std::filesystem::path directory);
  // Removes the new file unless it has been put in place, and releases the lock.
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  void Create();
  void Write(std::string_view bytes);
  void WriteLineEnd() { Write("\r\n"); }
  // Hands over what is left in the buffer, closes, and puts the file in place.
  void Close();
  void Check();

 private:
  void HandOver();
  void Fail(int code);
  void FailWithErrno(int error);

  std::filesystem::path directory_;
  // Where the table goes: the file name, or the file a link of that name points to.
  std::filesystem::path target_;
  std::filesystem::path new_path_;
  int old_fd_ = -1;
  int fd_ = -1;
  bool in_place_ = false;
  std::array<char, 128> buffer_{};
  std::size_t count_ = 0;
  int pending_ = 0;
};

}  // namespace table
