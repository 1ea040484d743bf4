// SPDX-License-Identifier: MIT
// A run's outputs, all of them or none: the table, the difference table, the
// picture and the sound in each pairing, the last of them failing (a folder that may not be
// written, a full disk, a folder by its name) once the others are complete,
// leaves every old file byte for byte and nothing else; a run killed at any
// moment leaves each file its old or its new self.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/Files.h"
#include "testsupport/Subprocess.h"

namespace cli {
namespace {

using testsupport::NamesIn;
using testsupport::ProgramRun;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr int kFileFailure = 7;
// Who runs the tool when the tests run as root, for whom no folder's
// permissions are in the way: nobody.
constexpr int kOtherUser = 65534;

enum class Output { kTable, kDifferences, kPlot, kWav };

struct Target {
  const char* option;
  const char* name;
  const char* old_bytes;
  std::size_t size;  // about what the run writes, for the full disk
};

const std::map<Output, Target> kTargets = {
    {Output::kTable, {"--output", "t.txt", "; alte Tabelle\r\n.db $01\r\n", 1360}},
    {Output::kDifferences, {"--difference-output", "d.txt", "; alte Differenzen\r\n", 1300}},
    {Output::kPlot, {"--plot", "p.svg", "<svg>alt</svg>\n", 20700}},
    {Output::kWav, {"--wav", "w.wav", "RIFF alt", 96044}},
};

enum class Failure { kNone, kFolderNotWritable, kDiskFull, kNameIsAFolder };

// The old files: each target in the folder, and in "ro", which the run may
// not write to when asked; "sub" is a folder.
void MakeOldFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directory(dir / "ro");
  std::filesystem::create_directory(dir / "sub");
  for (const auto& [output, target] : kTargets) {
    WriteFile(dir / target.name, target.old_bytes);
    WriteFile(dir / "ro" / target.name, target.old_bytes);
  }
}

void ExpectOldFiles(const std::filesystem::path& dir) {
  std::vector<std::string> names = NamesIn(dir);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d.txt", "p.svg", "ro", "sub", "t.txt", "w.wav"}));
  names = NamesIn(dir / "ro");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d.txt", "p.svg", "t.txt", "w.wav"}));
  EXPECT_TRUE(NamesIn(dir / "sub").empty());
  for (const auto& [output, target] : kTargets) {
    EXPECT_EQ(ReadFile(dir / target.name), target.old_bytes) << target.name;
    EXPECT_EQ(ReadFile(dir / "ro" / target.name), target.old_bytes) << "ro/" << target.name;
  }
}

// morvane-table with `args` in `dir`; with `file_limit` bytes at most to a
// file, as on a disk that is full beyond them; as another user when the
// tests run as root, so that a folder's permissions count.
ProgramRun RunTool(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   std::size_t file_limit = 0) {
  std::string script = "trap '' XFSZ; ";
  if (file_limit > 0) script += "ulimit -f " + std::to_string(file_limit / 512) + "; ";
  std::vector<std::string> argv = {"/bin/sh", "-c", script + "exec \"$@\"", "sh"};
  if (::geteuid() == 0) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      EXPECT_EQ(::lchown(entry.path().c_str(), kOtherUser, kOtherUser), 0);
    }
    EXPECT_EQ(::chown(dir.c_str(), kOtherUser, kOtherUser), 0);
    const std::string user = std::to_string(kOtherUser);
    argv.insert(argv.end(), {SETPRIV, "--reuid=" + user, "--regid=" + user, "--clear-groups"});
  }
  argv.push_back(MORVANE_TABLE);
  argv.insert(argv.end(), args.begin(), args.end());
  return testsupport::RunProgram(argv, dir);
}

TEST(AllOrNoneTest, EachPairingWithItsLastOutputFailing) {
  struct Pairing {
    const char* name;
    std::vector<Output> outputs;
  };
  const Pairing pairings[] = {
      {"table and plot", {Output::kTable, Output::kPlot}},
      {"table and sound", {Output::kTable, Output::kWav}},
      {"plot and sound", {Output::kPlot, Output::kWav}},
      {"all three", {Output::kTable, Output::kPlot, Output::kWav}},
      {"table and differences", {Output::kTable, Output::kDifferences}},
      {"all four", {Output::kTable, Output::kDifferences, Output::kPlot, Output::kWav}},
  };
  struct Kind {
    const char* name;
    Failure failure;
  };
  const Kind kinds[] = {
      {"no failure", Failure::kNone},
      {"a folder that may not be written", Failure::kFolderNotWritable},
      {"a full disk", Failure::kDiskFull},
      {"a folder by the file's name", Failure::kNameIsAFolder},
  };
  for (const Pairing& pairing : pairings) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(pairing.name) + ", " + kind.name);
      const Output last = pairing.outputs.back();
      // The difference table is no larger than the table written before it,
      // so no limit of a file's size fails it alone.
      if (kind.failure == Failure::kDiskFull && last == Output::kDifferences) continue;
      const TempDir scratch;
      const std::filesystem::path dir = scratch.path() / "run";
      std::filesystem::create_directory(dir);
      MakeOldFiles(dir);
      std::vector<std::string> args = {"--formula", "128 + 127 * Sin (X)", "--title", "Sinus"};
      if (pairing.outputs.front() != Output::kTable)
        args.insert(args.end(), {"--output", "/dev/null"});
      std::string failing;  // the last output's name as the run is given it
      for (const Output output : pairing.outputs) {
        const Target& target = kTargets.at(output);
        std::string name = target.name;
        if (output == last && kind.failure == Failure::kFolderNotWritable) name = "ro/" + name;
        if (output == last && kind.failure == Failure::kNameIsAFolder) name = "sub";
        if (output == last) failing = name;
        args.insert(args.end(), {target.option, name});
        if (output == Output::kWav) args.insert(args.end(), {"--tone", "440", "--seconds", "1"});
        if (output == Output::kDifferences) args.insert(args.end(), {"--interpolate", "4"});
      }
      ASSERT_EQ(
          ::chmod((dir / "ro").c_str(), kind.failure == Failure::kFolderNotWritable ? 0555 : 0755),
          0);
      // Past every file before the last, short of the last.
      const std::size_t limit =
          kind.failure == Failure::kDiskFull ? (kTargets.at(last).size / 512 / 2) * 512 : 0;
      const ProgramRun run = RunTool(dir, args, limit);
      ::chmod((dir / "ro").c_str(), 0755);

      if (kind.failure == Failure::kNone) {
        EXPECT_EQ(run.exit_code, 0) << run.err;
        for (const Output output : pairing.outputs) {
          const Target& target = kTargets.at(output);
          const std::string bytes = ReadFile(dir / target.name);
          EXPECT_GT(bytes.size(), target.size / 2) << target.name;
        }
        EXPECT_EQ(NamesIn(dir).size(), 6u);
        continue;
      }
      EXPECT_EQ(run.exit_code, kFileFailure);
      const std::string said =
          "morvane-table: " + std::string(kTargets.at(last).option) + " '" + failing + "': ";
      EXPECT_EQ(run.err.substr(0, said.size()), said) << run.err;
      EXPECT_EQ(run.out, "");
      ExpectOldFiles(dir);
    }
  }
}

TEST(AllOrNoneTest, KilledAtAnyMomentEachFileIsOldOrNew) {
  const std::vector<std::string> args = {"--formula", "32767 * Sin (X)",
                                         "--samples", "16384",
                                         "--bits",    "16",
                                         "--signed",  "--output",
                                         "t.txt",     "--plot",
                                         "p.svg",     "--wav",
                                         "w.wav",     "--tone",
                                         "440",       "--seconds",
                                         "4",         "--interpolate",
                                         "4",         "--difference-output",
                                         "d.txt"};
  const TempDir scratch;
  // What a whole run writes, and how long it takes.
  const std::filesystem::path whole = scratch.path() / "whole";
  std::filesystem::create_directory(whole);
  std::vector<std::string> whole_args = {TIMEOUT, "60", MORVANE_TABLE};
  whole_args.insert(whole_args.end(), args.begin(), args.end());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunProgram(whole_args, whole).exit_code, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::map<std::string, std::string> fresh;
  for (const char* name : {"t.txt", "d.txt", "p.svg", "w.wav"}) {
    fresh[name] = ReadFile(whole / name);
  }

  const std::filesystem::path dir = scratch.path() / "killed";
  std::filesystem::create_directory(dir);
  constexpr int kKills = 16;
  int killed = 0;
  for (int i = 0; i < kKills; ++i) {
    const double delay = seconds * (i + 0.5) / kKills;
    SCOPED_TRACE("killed after " + std::to_string(delay) + " s");
    for (const auto& [output, target] : kTargets) WriteFile(dir / target.name, target.old_bytes);
    std::vector<std::string> killing = {TIMEOUT, "--signal=KILL", std::to_string(delay),
                                        MORVANE_TABLE};
    killing.insert(killing.end(), args.begin(), args.end());
    const ProgramRun run = testsupport::RunProgram(killing, dir);
    // timeout sends the kill to its process group, itself included.
    if (run.exit_code == -1 || run.exit_code == 128 + 9) {
      ++killed;
    } else {
      EXPECT_EQ(run.exit_code, 0) << run.err;
    }
    for (const auto& [output, target] : kTargets) {
      const std::string left = ReadFile(dir / target.name);
      EXPECT_TRUE(left == target.old_bytes || left == fresh[target.name]) << target.name;
    }
    for (const std::string& name : NamesIn(dir)) {
      const bool target = fresh.contains(name);
      EXPECT_TRUE(target || name.starts_with(".t.txt.") || name.starts_with(".d.txt.") ||
                  name.starts_with(".p.svg.") || name.starts_with(".w.wav."))
          << name;
    }
  }
  EXPECT_GE(killed, kKills / 2);
  // The next whole run takes away what the killed ones left.
  std::vector<std::string> again = {TIMEOUT, "60", MORVANE_TABLE};
  again.insert(again.end(), args.begin(), args.end());
  ASSERT_EQ(testsupport::RunProgram(again, dir).exit_code, 0);
  std::vector<std::string> names = NamesIn(dir);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d.txt", "p.svg", "t.txt", "w.wav"}));
  for (const auto& [name, bytes] : fresh) EXPECT_EQ(ReadFile(dir / name), bytes) << name;
}

}  // namespace
}  // namespace cli
