// SPDX-License-Identifier: MIT
#include "table/OutputSet.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "HostFile.h"
#include "table/FileSystem.h"

namespace table {

// Carries its index in the set, so that a failure names the output it belongs to. Make and Deliver
// do nothing by default; each kind overrides the one it needs.
class OutputSet::Output : public TableOutput {
 public:
  Output(OutputSet& set, std::size_t index) : set_(set), index_(index) {}
  void Create() override { set_.Create(); }
  bool Closed() const { return closed_; }
  // Makes a file unless it has been made.
  virtual void Make() {}
  // Hands held bytes over.
  virtual void Deliver() {}

 protected:
  [[noreturn]] void Failed(int code) const { throw OutputSetFailure(index_, code); }

  OutputSet& set_;
  const std::size_t index_;
  bool closed_ = false;
};

class OutputSet::FileOutput final : public Output {
 public:
  FileOutput(OutputSet& set, std::size_t index, std::filesystem::path file, FileSystem& system,
             std::size_t buffer_size)
      : Output(set, index), file_(std::move(file), system, buffer_size) {}

  void Make() override {
    // Create() on one output makes the files of the whole set, so with three outputs this may be
    // reached three times.
    if (made_) return;
    made_ = true;
    file_.Create();
    Check();
  }
  void Write(std::string_view bytes) override {
    file_.Write(bytes);
    Check();
  }
  void Close() override {
    file_.Complete();
    Check();
    // Set only after Check, so an output whose completion failed keeps Commit from starting.
    closed_ = true;
  }

  TableFile& File() { return file_; }
  [[noreturn]] void FailedWith(int code) const { Failed(code); }

 private:
  // TableFile holds its error back until asked; here it gets this output's index.
  void Check() {
    try {
      file_.ThrowPendingError();
    } catch (const IoFailure& failure) {
      Failed(failure.Code());
    }
  }

  TableFile file_;
  bool made_ = false;
};

class OutputSet::DeliveredOutput final : public Output {
 public:
  DeliveredOutput(OutputSet& set, std::size_t index,
                  std::function<void(std::string_view bytes)> deliver)
      : Output(set, index), deliver_(std::move(deliver)) {}

  // Held in memory until Commit, since bytes once delivered cannot be taken back.
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  void Close() override { closed_ = true; }
  void Deliver() override {
    try {
      deliver_(bytes_);
    } catch (const IoFailure& failure) {
      Failed(failure.Code());
    }
  }

 private:
  std::function<void(std::string_view bytes)> deliver_;
  std::string bytes_;
};

HostFile& OutputSet::HostOf(FileOutput& file) {
  return *file.File().host_;
}

OutputSet::OutputSet() : OutputSet(DefaultFileSystem()) {}

OutputSet::OutputSet(FileSystem& system) : system_(system) {}

OutputSet::~OutputSet() = default;

TableOutput& OutputSet::AddFile(std::filesystem::path file, std::size_t buffer_size) {
  // The size before the push is the new output's index, 0 for the first. The unique_ptr keeps the
  // returned reference valid when the vector grows.
  outputs_.push_back(
      std::make_unique<FileOutput>(*this, outputs_.size(), std::move(file), system_, buffer_size));
  return *outputs_.back();
}

TableOutput& OutputSet::AddDelivered(std::function<void(std::string_view bytes)> deliver) {
  outputs_.push_back(std::make_unique<DeliveredOutput>(*this, outputs_.size(), std::move(deliver)));
  return *outputs_.back();
}

void OutputSet::Create() {
  for (const std::unique_ptr<Output>& output : outputs_) output->Make();
}

// The delivered outputs get their bytes once nothing is left to fail in the
// files short of the moves themselves.
void OutputSet::Commit() {
  for (const std::unique_ptr<Output>& output : outputs_) {
    if (!output->Closed()) throw std::logic_error("an output of the set is not closed");
  }
  std::vector<FileOutput*> files;
  for (const std::unique_ptr<Output>& output : outputs_) {
    // The cast gives null for a delivered output, which has no file to move.
    if (auto* file = dynamic_cast<FileOutput*>(output.get())) files.push_back(file);
  }
  for (FileOutput* file : files) {
    if (const int error = HostOf(*file).PrepareMove(true)) file->FailedWith(error);
  }
  // A delivery that fails throws before the first Move, so the old files still hold their names.
  for (const std::unique_ptr<Output>& output : outputs_) output->Deliver();
  PutFilesInPlace(files);
}

// Each step for every file before the next: up to the last SettleMove, every
// old file can still come back.
void OutputSet::PutFilesInPlace(const std::vector<FileOutput*>& files) {
  // Counts the files that have taken their names; put_back undoes exactly these, last first. If
  // Move fails for the third file, moved is 2, and files[1] and then files[0] are put back.
  std::size_t moved = 0;
  const auto put_back = [&files, &moved] {
    while (moved > 0) HostOf(*files[--moved]).PutBack();
  };
  for (; moved < files.size(); ++moved) {
    if (const int error = HostOf(*files[moved]).Move()) {
      // Fetched before put_back, which counts moved down to 0 and would leave files[moved] naming
      // the first file.
      FileOutput* const failed = files[moved];
      put_back();
      failed->FailedWith(error);
    }
  }
  for (FileOutput* file : files) {
    if (const int error = HostOf(*file).SettleMove()) {
      // Every file has moved by now, so all are put back, those already settled included.
      put_back();
      file->FailedWith(error);
    }
  }
  FileOutput* failed = nullptr;
  int failure = 0;
  // Past the point of return: a failure no longer stops the loop, so each file is still finished,
  // and the first error is the one reported.
  for (FileOutput* file : files) {
    if (const int error = HostOf(*file).Finish(); error != 0 && failed == nullptr) {
      failed = file;
      failure = error;
    }
  }
  if (failed != nullptr) failed->FailedWith(failure);
}

}  // namespace table
