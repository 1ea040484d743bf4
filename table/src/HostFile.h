// SPDX-License-Identifier: MIT
#pragma once
// The steps by which a host puts a new file in the place of an old one.
// TableFile (TableFile.cpp) takes them in the same order on every host and
// keeps what is the same everywhere: the buffer, the pending error code and
// the attempts of a lookup. How each step is done is the host's own:
// posix/HostFile.cpp (locks, unnamed files, links) and windows/HostFile.cpp
// (share modes, MoveFileExW). A step that fails returns the Windows error
// code of its failure, 0 when it succeeds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "table/FileSystem.h"

namespace table {

// Enough for any honest race; beyond it someone keeps changing the file.
inline constexpr int kAttempts = 16;

// What looking up the file that the name stands for came to.
struct Lookup {
  enum class Outcome {
    kFound,    // held, with the folder the new file goes to
    kChanged,  // the name changed meanwhile: worth another attempt
    kFailed,
  };
  Outcome outcome;
  int error;  // the code of a failure

  static Lookup Found() { return {Outcome::kFound, 0}; }
  static Lookup Changed() { return {Outcome::kChanged, 0}; }
  static Lookup Failed(int code) { return {Outcome::kFailed, code}; }
};

// A file is put in place in four steps: PrepareMove, Move, SettleMove,
// Finish. Alone, it takes them one after the other. Files put in place
// together (OutputSet.h) take each step for all of them before the next,
// keeping each old file by a second name first, so that up to the last
// SettleMove, PutBack can bring every one of them back.
class HostFile {
 public:
  // Removes the new file unless it has been moved, a second name of the old
  // file unless it has been put back, and lets go of the old file.
  virtual ~HostFile() = default;

  // Holds the file that the name stands for (or the name itself while there
  // is none), so that no other request writes it meanwhile. Lets go of what
  // an earlier attempt held first.
  virtual Lookup OpenTarget() = 0;
  // New files that killed runs left beside the file. Best effort: what cannot
  // be removed now is tried again by the next request.
  virtual void RemoveLeftovers() = 0;
  virtual int CreateNewFile() = 0;
  // From CreateNewFile until Finish.
  virtual bool HasNewFile() const = 0;
  // Hands up to `count` bytes to the new file in one write; `written` says
  // how many it took.
  virtual int WriteBytes(const char* bytes, std::size_t count, std::size_t& written) = 0;
  // The new file's content on the disk, before any name points to it.
  virtual int Sync() = 0;
  // What can fail before the new file takes the name, short of the move
  // itself: a name for the new file, where it has none yet; and with
  // `keep_old`, a second name for the old file (a temporary name, which a
  // killed run leaves to the next one's RemoveLeftovers). Where the
  // filesystem gives no file a second name, the old file keeps none and
  // cannot be put back.
  virtual int PrepareMove(bool keep_old) = 0;
  // The new file takes the name, as one step that the system makes whole or
  // not at all.
  virtual int Move() = 0;
  // The folder's new entry on the disk.
  virtual int SettleMove() = 0;
  // After Move or SettleMove: the old file back at the name by its second
  // name, or, where the name held no file before, the name removed again.
  // Best effort: what a failure undoes cannot be undone once more.
  virtual void PutBack() = 0;
  // Lets go of the new file, the old file's second name and the old file.
  // A failure is reported, but the new file stays in place.
  virtual int Finish() = 0;
};

std::unique_ptr<HostFile> MakeHostFile(std::filesystem::path file, FileSystem& system);

// Random digits for the names of new files.
std::uint64_t RandomBits();

}  // namespace table
