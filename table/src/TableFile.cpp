// SPDX-License-Identifier: MIT
// What the table file is on every host: the order of the steps, the buffer,
// the pending error code and the check that raises it. The steps themselves
// are the host's (HostFile.h).
#include "table/TableFile.h"

#include <chrono>
#include <random>

#include "BufferedBytes.h"
#include "HostFile.h"
#include "table/FileSystem.h"
#include "table/IoErrors.h"

namespace table {

std::uint64_t RandomBits() {
  // The clock tells runs apart where random_device gives the same numbers in
  // every process, as it has with some MinGW runtimes.
  static std::mt19937_64 generator{
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  return generator();
}

TableFile::TableFile(std::filesystem::path file, std::size_t buffer_size)
    : TableFile(std::move(file), DefaultFileSystem(), buffer_size) {}

TableFile::TableFile(std::filesystem::path file, FileSystem& system, std::size_t buffer_size)
    : host_(MakeHostFile(std::move(file), system)), buffer_(buffer_size) {}

TableFile::~TableFile() = default;

void TableFile::Fail(int code) {
  if (pending_ == 0) pending_ = code;
}

void TableFile::ThrowPendingError() {
  if (pending_ == 0) return;
  const int code = pending_;
  pending_ = 0;
  throw IoFailure(code);
}

void TableFile::Create() {
  Lookup lookup = Lookup::Changed();
  for (int attempt = 0; attempt < kAttempts && lookup.outcome == Lookup::Outcome::kChanged;
       ++attempt) {
    lookup = host_->OpenTarget();
  }
  if (lookup.outcome == Lookup::Outcome::kFailed) return Fail(lookup.error);
  if (lookup.outcome == Lookup::Outcome::kChanged) return Fail(win::kSharingViolation);
  host_->RemoveLeftovers();
  if (const int error = host_->CreateNewFile()) Fail(error);
}

// A write that takes nothing would be offered the same bytes for ever; as
// nothing more fits on the disk, it is taken for a full one.
void TableFile::FlushBuffer() {
  std::size_t done = 0;
  while (done < count_) {
    std::size_t written = 0;
    if (const int error = host_->WriteBytes(buffer_.data() + done, count_ - done, written)) {
      Fail(error);
      break;
    }
    if (written == 0) {
      Fail(win::kDiskFull);
      break;
    }
    done += written;
  }
  count_ = 0;
}

void TableFile::Write(std::string_view bytes) {
  if (pending_ != 0 || !host_->HasNewFile()) return;
  AppendBuffered(buffer_, count_, bytes, [this] {
    FlushBuffer();
    return pending_ == 0;
  });
}

void TableFile::Close() {
  Complete();
  PutInPlace();
}

// The data reaches the disk before the name points to it, so that a power cut
// leaves the old file or the whole new one.
void TableFile::Complete() {
  if (pending_ != 0 || complete_ || !host_->HasNewFile()) return;
  if (count_ > 0) FlushBuffer();
  if (pending_ != 0) return;
  if (const int error = host_->Sync()) return Fail(error);
  complete_ = true;
}

// A failure up to the move leaves the old file in place; one after it is
// reported all the same, though the new file is in place.
void TableFile::PutInPlace() {
  if (pending_ != 0 || !complete_) return;
  if (const int error = host_->PrepareMove(false)) return Fail(error);
  if (const int error = host_->Move()) return Fail(error);
  const int settled = host_->SettleMove();
  const int finished = host_->Finish();
  Fail(settled != 0 ? settled : finished);
}

}  // namespace table
