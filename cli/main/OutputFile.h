// SPDX-License-Identifier: MIT
#pragma once
// The files that a run writes (the table, the picture, the sound, the
// report): checked before anything is written, put in place together or not
// at all, and a failure told with the file's option, its name and a plain
// reason.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Utf8Path.h"
#include "table/OutputSet.h"
#include "table/TableOutput.h"

namespace cli {

// A failed output or standard stream; what() names it and says why, in the
// run's language.
class OutputFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "--plot 'p.svg': its folder does not exist"; `file` "-" is standard output.
// `code` is the Windows error number that table::IoFailure carries.
std::string FailureMessage(std::string_view option, std::string_view file, int code);

// The message for a failure of standard input.
std::string StandardInputFailureMessage(int code);

// Throws OutputFailure when `file` cannot become a file: a folder, or a name
// in a folder that does not exist.
void CheckOutputPlace(std::string_view option, std::string_view file);

// Whether `file` is something other than a plain file, such as /dev/null, a
// terminal or a pipe: there is nothing to replace safely, so it is written
// directly, once its bytes are complete.
bool IsWrittenDirectly(const std::filesystem::path& file);

// `bytes` written directly to `file`. Throws table::IoFailure.
void WriteDirectly(const std::filesystem::path& file, std::string_view bytes);

// The outputs of one run, each known by its option and its file for the
// messages, put in place together (table::OutputSet): every file is made
// before any is written and complete on the disk before any takes its
// place, and standard output and what IsWrittenDirectly get their bytes
// once every file is complete. So a failure of any output leaves every old
// file as it was, and nothing is seen of the run but the message.
class RunOutputs {
 public:
  // The output of `option` to `file`: standard output for "-", which gets
  // the bytes as they are; written directly when IsWrittenDirectly;
  // otherwise a file replaced with the others.
  table::TableOutput& Add(std::string_view option, const std::string& file);
  // The output of `option` as a text of this program (WriteStandardOutputText),
  // to standard output, or to standard error, which is no output that fails.
  table::TableOutput& AddText(std::string_view option, bool to_standard_error);
  // The output added for `option`; nullptr when there is none.
  table::TableOutput* Find(std::string_view option);

  // table::OutputSet's Create and Commit. Their failures, and those of the
  // outputs, throw table::OutputSetFailure; Message names the output.
  void Create() { set_.Create(); }
  void Commit() { set_.Commit(); }
  std::string Message(const table::OutputSetFailure& failure) const;

 private:
  struct Named {
    std::string option;
    std::string file;
    table::TableOutput* output;
  };
  table::OutputSet set_;
  std::vector<Named> named_;
};

// `bytes` as the whole content of `output`: created, written, closed.
void WriteWhole(table::TableOutput& output, std::string_view bytes);

}  // namespace cli
