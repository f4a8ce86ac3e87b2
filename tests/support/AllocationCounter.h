#pragma once
// Counts the allocations of a whole test program by replacing operator new, so that a test can
// show a steady stretch of frames allocates nothing. Include it from exactly one source of the
// program (it defines the replacements).
#include <atomic>
#include <cstdlib>
#include <new>

namespace engine::testing {
inline std::atomic<long long> gAllocations{0};

// What one run of `body` allocates.
template <typename Body>
long long AllocationsOf(Body&& body) {
  const long long before = gAllocations.load();
  body();
  return gAllocations.load() - before;
}
}  // namespace engine::testing

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++engine::testing::gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Over-aligned blocks (recycled storage's slabs among them) count too.
void* operator new(std::size_t size, std::align_val_t align) {
  ++engine::testing::gAllocations;
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a + (size ? 0 : a))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
