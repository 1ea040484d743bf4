// SPDX-License-Identifier: MIT
#include "analysis/Wav.h"

#include <sndfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace analysis {
namespace {

// A file in memory for libsndfile's virtual I/O, so that the caller can put
// the bytes in place as safely as every other file of the program.
struct MemoryFile {
  std::string bytes;
  // May lie past the end after a Seek: a Read there yields 0 bytes, and a Write first fills the
  // gap with zeros.
  sf_count_t position = 0;
};

MemoryFile& FileOf(void* user) {
  return *static_cast<MemoryFile*>(user);
}

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(FileOf(user).bytes.size());
}

// A `whence` that is neither SEEK_CUR nor SEEK_END counts from the start of the file. A target
// before byte 0 is refused and leaves the position as it was.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryFile& file = FileOf(user);
  const sf_count_t base = whence == SEEK_CUR   ? file.position
                          : whence == SEEK_END ? static_cast<sf_count_t>(file.bytes.size())
                                               : 0;
  if (base + offset < 0) return -1;
  file.position = base + offset;
  return file.position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
  MemoryFile& file = FileOf(user);
  const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
  const sf_count_t available = std::clamp<sf_count_t>(size - file.position, 0, count);
  std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(available));
  file.position += available;
  return available;
}

sf_count_t Write(const void* source, sf_count_t count, void* user) {
  MemoryFile& file = FileOf(user);
  const std::size_t end = static_cast<std::size_t>(file.position + count);
  // Grows the buffer only when the write passes its end, so libsndfile can go back and overwrite
  // the header without cutting off the samples behind it.
  if (end > file.bytes.size()) file.bytes.resize(end);
  std::memcpy(file.bytes.data() + file.position, source, static_cast<std::size_t>(count));
  file.position += count;
  return count;
}

sf_count_t Tell(void* user) {
  return FileOf(user).position;
}

}  // namespace

// A full turn of the phase is 2^32, so a tone of a quarter of kWavRate steps by 2^30. Rounding to
// the nearest step puts the tone off by at most kWavRate / 2^33.
std::uint32_t ToneStep(double tone_hz) {
  return static_cast<std::uint32_t>(std::llround(std::ldexp(tone_hz, 32) / kWavRate));
}

int PcmBits(const formats::TableShape& shape) {
  static_assert(formats::kMostBits <= 24, "every table value is a sample of its own");
  return shape.bits > 16 ? 24 : 16;
}

// Unsigned values are moved to lie around zero, then scaled to the file's width: of 8 unsigned
// bits, 255 becomes 127 * 256 = 32512 and 0 becomes -32768.
std::int32_t PcmSample(const formats::TableShape& shape, std::int32_t value) {
  const std::int32_t centred =
      shape.is_signed ? value : value - (std::int32_t{1} << (shape.bits - 1));
  return centred * (std::int32_t{1} << (PcmBits(shape) - shape.bits));
}

namespace {

// The tone of `value_at` (a 32-bit phase's value) as a WAV file.
template <typename ValueAt>
std::string ToneWavOf(const formats::TableShape& shape, ValueAt value_at, double tone_hz,
                      double seconds) {
  const std::uint64_t step = ToneStep(tone_hz);
  const std::size_t count = static_cast<std::size_t>(std::llround(seconds * kWavRate));
  // libsndfile takes ints with the sample in their top bits and drops the
  // bits below the file's width, which are zero here.
  const int unused_bits = 32 - PcmBits(shape);
  std::vector<int> samples(count);
  std::uint32_t phase = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const std::int32_t sample = PcmSample(shape, value_at(phase));
    // A 16-bit sample of -32768 becomes 0x80000000, the least 32-bit int.
    samples[n] = static_cast<int>(static_cast<std::uint32_t>(sample) << unused_bits);
    phase += static_cast<std::uint32_t>(step);  // wraps modulo 2^32 as the accumulator does
  }

  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  // Handed to the callbacks as their `user`, so it has to stay in place until sf_close.
  MemoryFile file;
  SF_INFO info{};
  info.samplerate = kWavRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | (PcmBits(shape) == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (sound == nullptr) throw std::runtime_error(sf_strerror(nullptr));
  const sf_count_t written = sf_write_int(sound, samples.data(), static_cast<sf_count_t>(count));
  // Copied now, because the message is asked of a handle that the next line closes.
  const std::string error = written == static_cast<sf_count_t>(count) ? "" : sf_strerror(sound);
  // Closing completes the WAV header through Write and Seek, so it has to come before the bytes
  // are returned. It also comes before the throw, which would otherwise leak the handle.
  sf_close(sound);
  if (!error.empty()) throw std::runtime_error(error);
  return std::move(file.bytes);
}

}  // namespace

std::string ToneWav(const formats::TableShape& shape, std::span<const std::int32_t> values,
                    double tone_hz, double seconds) {
  return ToneWavOf(
      shape,
      [values](std::uint32_t phase) {
        // The product needs 64 bits. Its upper half is the phase's share of the table, rounded
        // down, so it stays below the size for a table of any length: with 100 entries, phase 2^31
        // picks entry 50.
        return values[static_cast<std::size_t>((std::uint64_t{phase} * values.size()) >> 32)];
      },
      tone_hz, seconds);
}

std::string InterpolatedToneWav(const formats::TableShape& shape,
                                std::span<const std::int32_t> values, int fraction_bits,
                                double tone_hz, double seconds) {
  const std::size_t n = values.size();
  // The base-2 logarithm of n, which holds for a table whose length is a power of two.
  const int table_bits = std::countr_zero(n);
  // F beyond the 32 - k phase bits below the index plays what 32 - k plays.
  const int played = std::min(fraction_bits, 32 - table_bits);
  // Half a unit of the last shift below, for rounding to nearest; with no fraction bits there is
  // nothing to round, and the shift by -1 is avoided.
  const std::int64_t half = played == 0 ? 0 : std::int64_t{1} << (played - 1);
  return ToneWavOf(
      shape,
      [&](std::uint32_t phase) {
        // Index and fraction in one number, the fraction in the low `played` bits. With 256
        // entries and 4 fraction bits, phase 0x01800000 gives 0x18: entry 1 and r = 8 of 16.
        // Between values 10 and 20 that plays 10 + ((8 * 10 + 8) >> 4) = 15.
        const std::uint64_t position = (std::uint64_t{phase} << table_bits) >> (32 - played);
        const std::size_t i = static_cast<std::size_t>(position >> played);
        const auto r = static_cast<std::int64_t>(position & ((std::uint64_t{1} << played) - 1));
        // The last entry leads back to the first, as the table is one period. 64 bits keep the
        // difference and its product with r from overflowing.
        const std::int64_t difference = std::int64_t{values[(i + 1) % n]} - values[i];
        return static_cast<std::int32_t>(values[i] + ((r * difference + half) >> played));
      },
      tone_hz, seconds);
}

}  // namespace analysis
