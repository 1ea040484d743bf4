// SPDX-License-Identifier: MIT
#pragma once
// The outputs of one run, put in place together or not at all: the table, a
// picture, a sound, a second table, each one more output in the set. Every
// file is written as TableFile writes one, into a new file beside its
// target, locked and made before any of them is written. Only once every
// file is complete on the disk does any take its target's place; when
// anything fails before the last has, every old file is as it was and
// nothing new is left. A kill at any moment leaves each file its old or its
// new self, never a part (and, at worst, new files under temporary names,
// which the next run in the folder removes).
//
// Outputs that are no file to replace (standard output, a device, a pipe)
// hold their bytes and get them once every file is complete, before any is
// put in place: so a closed pipe or a full device leaves every file as it
// was too.
//
// Putting several files in place is a rename each, which the system makes
// whole or not at all, but not all of them at once. So each old file first
// gets a second name, and when one rename or the folder's sync after it
// fails, the others are renamed back. Where the filesystem gives no file a
// second name (FAT), an old file already replaced then stays replaced.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "table/IoErrors.h"
#include "table/TableFile.h"
#include "table/TableOutput.h"

namespace table {

class HostFile;

// The failure of one output of a set: its code, and which output it was, in
// the order they were added (from 0).
class OutputSetFailure : public IoFailure {
 public:
  OutputSetFailure(std::size_t output, int code) : IoFailure(code), output_(output) {}
  std::size_t Output() const { return output_; }

 private:
  std::size_t output_;
};

class OutputSet {
 public:
  OutputSet();
  // With other file calls, as only table/'s own tests have (TableFile.h).
  explicit OutputSet(FileSystem& system);
  // What is not in place by then goes; every old file stays as it was.
  ~OutputSet();
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;

  // A file replaced with the others; `buffer_size` as TableFile's. Through
  // its output, Create makes the set's files (see Create), Write hands
  // bytes over, and Close completes the file: whole on the disk, beside the
  // old one, which stays in place until Commit.
  TableOutput& AddFile(std::filesystem::path file,
                       std::size_t buffer_size = kCommandLineBufferSize);
  // An output that is no file to replace: its bytes are held, and Commit
  // hands them to `deliver` in one piece. `deliver` reports a failure by
  // throwing IoFailure.
  TableOutput& AddDelivered(std::function<void(std::string_view bytes)> deliver);

  // Makes every file added and not made yet, in the order added: each old
  // file locked, each new one made beside it, so that a file that cannot be
  // written is found before anything is written to any. Any output's Create
  // does this; once is enough.
  void Create();
  // Once every output is closed: hands each delivered output its bytes, in
  // the order added, then puts every file in place.
  void Commit();

  // Every failure of an output, through it or by Create or Commit, throws
  // OutputSetFailure.

 private:
  class Output;
  class FileOutput;
  class DeliveredOutput;

  void PutFilesInPlace(const std::vector<FileOutput*>& files);
  static HostFile& HostOf(FileOutput& file);

  FileSystem& system_;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace table
