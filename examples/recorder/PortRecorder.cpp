// SPDX-License-Identifier: MIT
// Runs an ATmega8 program in simavr and prints the first COUNT bytes it
// writes to PORTB, one line per write: the CPU cycle of the write in decimal
// and the byte in hex.
//
//   avr-port-recorder FIRMWARE COUNT
//
// FIRMWARE is an ELF file (avr-gcc) or an Intel hex file (avra). Every write
// is seen, also one that repeats the port's value, because the recorder hooks
// the register itself, not the changes of the pins.
//
// Exit codes: 0 done, 1 usage, 2 firmware not loaded, 3 the program stopped
// or ran too long before COUNT writes, 4 the writes could not be printed.

#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_hex.h>
#include <sim_io.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr const char* kMcu = "atmega8";
constexpr std::uint32_t kClockHz = 8000000;
// PORTB: I/O register 0x18, data address 0x38.
constexpr avr_io_addr_t kPortB = 0x38;
// Ample for start-up and any loop of up to a thousand cycles a write.
constexpr avr_cycle_count_t kStartCycles = 1000000;
constexpr avr_cycle_count_t kCyclesPerWrite = 1000;

enum ExitCode { kDone = 0, kUsage = 1, kNotLoaded = 2, kStoppedEarly = 3, kNotPrinted = 4 };

struct PortWrite {
  avr_cycle_count_t cycle;
  std::uint8_t value;
};

// Only simavr's errors are of interest here.
void ErrorsOnlyLogger(avr_t*, const int level, const char* format, va_list arguments) {
  if (level <= LOG_ERROR) std::vfprintf(stderr, format, arguments);
}

void OnPortWrite(avr_t* avr, avr_io_addr_t, std::uint8_t value, void* param) {
  static_cast<std::vector<PortWrite>*>(param)->push_back({avr->cycle, value});
}

bool IsElf(const char* path) {
  char magic[4] = {};
  std::ifstream(path, std::ios::binary).read(magic, sizeof magic);
  return std::memcmp(magic,
                     "\x7f"
                     "ELF",
                     4) == 0;
}

bool LoadHex(avr_t* avr, const char* path) {
  ihex_chunk_p chunks = nullptr;
  const int count = read_ihex_chunks(path, &chunks);
  if (count <= 0) return false;
  for (int i = 0; i < count; ++i) {
    avr_loadcode(avr, chunks[i].data, chunks[i].size, chunks[i].baseaddr);
  }
  free_ihex_chunks(chunks);
  return true;
}

bool LoadElf(avr_t* avr, const char* path) {
  elf_firmware_t firmware{};
  if (elf_read_firmware(path, &firmware) != 0) return false;
  avr_load_firmware(avr, &firmware);
  return true;
}

avr_t* LoadedSimulator(const char* path) {
  avr_global_logger_set(&ErrorsOnlyLogger);
  avr_t* avr = avr_make_mcu_by_name(kMcu);
  if (avr == nullptr || avr_init(avr) != 0) return nullptr;
  avr->frequency = kClockHz;
  return (IsElf(path) ? LoadElf(avr, path) : LoadHex(avr, path)) ? avr : nullptr;
}

std::vector<PortWrite> Record(avr_t* avr, std::size_t count) {
  std::vector<PortWrite> writes;
  avr_register_io_write(avr, kPortB, &OnPortWrite, &writes);
  const avr_cycle_count_t limit = kStartCycles + kCyclesPerWrite * count;
  for (int state = cpu_Running;
       writes.size() < count && avr->cycle < limit && state != cpu_Done && state != cpu_Crashed;) {
    state = avr_run(avr);
  }
  return writes;
}

}  // namespace

int main(int argc, char* argv[]) {
  char* end = nullptr;
  const unsigned long count = argc == 3 ? std::strtoul(argv[2], &end, 10) : 0;
  if (argc != 3 || *argv[2] == '\0' || *end != '\0' || count == 0) {
    std::fprintf(stderr, "usage: %s FIRMWARE COUNT (COUNT a positive whole number)\n", argv[0]);
    return kUsage;
  }

  // Some notes of simavr bypass its logger and go to standard output; that
  // is pointed at standard error, and the writes get a stream of their own.
  FILE* const out = ::fdopen(::dup(STDOUT_FILENO), "w");
  if (out == nullptr || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return kNotPrinted;

  avr_t* const avr = LoadedSimulator(argv[1]);
  if (avr == nullptr) {
    std::fprintf(stderr, "%s: cannot load %s\n", argv[0], argv[1]);
    return kNotLoaded;
  }
  const std::vector<PortWrite> writes = Record(avr, count);
  if (writes.size() < count) {
    std::fprintf(stderr, "%s: %zu of %lu writes before the program stopped\n", argv[0],
                 writes.size(), count);
    return kStoppedEarly;
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::fprintf(out, "%llu %02X\n", static_cast<unsigned long long>(writes[i].cycle),
                 writes[i].value);
  }
  return std::fclose(out) == 0 ? kDone : kNotPrinted;
}
