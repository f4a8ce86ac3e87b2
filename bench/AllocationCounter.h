#pragma once
// Counts every allocation of a benchmark program by replacing operator new, so that a benchmark
// can show what one steady-state frame allocates. Include it from the one source of a program.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> gAllocations{0};

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#include <benchmark/benchmark.h>

// What one run of `body` allocates.
template <typename Body>
long long AllocationsOf(Body&& body) {
  const long long before = gAllocations.load();
  body();
  return gAllocations.load() - before;
}

// Shows the allocations counted over the benchmark's iterations as a count a frame.
inline void ReportAllocationsPerFrame(benchmark::State& state, long long allocations) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
