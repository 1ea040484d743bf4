// SPDX-License-Identifier: MIT
#include "AllocationPeak.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0}, peak{0};

// Each block carries its size in front, so that delete knows what it frees.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

// The header is as long as the strictest fundamental alignment, so the pointer behind it is
// aligned as malloc's own.
void* operator new(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t now = held += size;
  // A failed exchange reloads `highest`, so the loop ends as soon as another thread has stored a
  // peak at least as high.
  for (std::size_t highest = peak; now > highest && !peak.compare_exchange_weak(highest, now);) {
  }
  return block + kHeader;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  held -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
  operator delete(pointer);
}

namespace analysis::testing {

AllocationPeak::AllocationPeak() : start_(held) {
  // The peak is one for the whole program and starts anew here, so measure with one object at a
  // time.
  peak = start_;
}

std::size_t AllocationPeak::Bytes() const {
  return peak - start_;
}

}  // namespace analysis::testing
