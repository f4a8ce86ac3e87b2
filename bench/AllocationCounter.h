#pragma once
// Counts every allocation of a benchmark program by replacing operator new, so that a benchmark
// can show what one steady-state frame allocates. Include it from the one source of a program.
//
// To find what allocates: run the program with BAZU_ALLOCATION_SITES=1. The code that called
// operator new inside a measured body is then noted, and at exit the program prints the busiest
// places as "file +offset count"; `addr2line -f -C -e file offset` names each.
// With BAZU_ALLOCATION_STACKS=1 the whole call stack of each is noted instead, and the program
// prints each distinct stack once with its count, a frame a line; bench/name-stacks.sh names
// the frames of that print-out.
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

inline std::atomic<long long> gAllocations{0};

namespace allocation_sites {

inline constexpr size_t kCapacity = 1 << 16;
inline std::atomic<bool> gRecording{false};
inline std::atomic<size_t> gCount{0};
inline std::array<void*, kCapacity> gCallers{};

inline void Note(void* caller) {
  const size_t i = gCount.fetch_add(1, std::memory_order_relaxed);
  if (i < kCapacity) gCallers[i] = caller;
}

// Whole stacks, for BAZU_ALLOCATION_STACKS.
inline constexpr size_t kStackDepth = 28, kStackCapacity = 4096;
using Stack = std::array<void*, kStackDepth>;
inline bool gStacksWanted = std::getenv("BAZU_ALLOCATION_STACKS") != nullptr;
inline std::atomic<size_t> gStackCount{0};
inline std::array<Stack, kStackCapacity> gStacks{};

inline void NoteStack() {
  const size_t i = gStackCount.fetch_add(1, std::memory_order_relaxed);
  if (i < kStackCapacity) backtrace(gStacks[i].data(), static_cast<int>(kStackDepth));
}

inline void PrintFrame(void* at) {
  Dl_info info{};
  if (dladdr(at, &info) && info.dli_fname)
    std::fprintf(stderr, "    %s +0x%zx\n", info.dli_fname,
                 static_cast<size_t>(static_cast<char*>(at) - static_cast<char*>(info.dli_fbase)) - 1);
  else
    std::fprintf(stderr, "    %p\n", at);
}

inline void PrintStacks() {
  const size_t n = std::min(gStackCount.load(), kStackCapacity);
  std::sort(gStacks.begin(), gStacks.begin() + static_cast<long>(n));
  std::fprintf(stderr, "allocation stacks in measured code (%zu noted, %zu kept):\n", gStackCount.load(), n);
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && gStacks[j] == gStacks[i]) ++j;
    std::fprintf(stderr, "  stack seen %zu times:\n", j - i);
    for (void* at : gStacks[i])  // the first frame is operator new itself
      if (at) PrintFrame(at);
    i = j;
  }
}

// Prints the busiest callers once the program ends.
struct Printer {
  bool wanted = std::getenv("BAZU_ALLOCATION_SITES") != nullptr || gStacksWanted;
  Printer() {
    void* warm[1];
    if (gStacksWanted) backtrace(warm, 1);  // loads the unwinder before anything is measured
  }
  ~Printer() {
    if (!wanted) return;
    gRecording = false;
    if (gStacksWanted) {
      PrintStacks();
      return;
    }
    const size_t n = std::min(gCount.load(), kCapacity);
    std::sort(gCallers.begin(), gCallers.begin() + static_cast<long>(n));
    std::array<std::pair<size_t, void*>, 64> top{};
    for (size_t i = 0; i < n;) {
      size_t j = i;
      while (j < n && gCallers[j] == gCallers[i]) ++j;
      auto least = std::min_element(top.begin(), top.end());
      if (j - i > least->first) *least = {j - i, gCallers[i]};
      i = j;
    }
    std::sort(top.rbegin(), top.rend());
    std::fprintf(stderr, "allocations in measured code by caller (%zu noted):\n", n);
    for (const auto& [count, caller] : top) {
      if (!count) break;
      Dl_info info{};
      if (dladdr(caller, &info) && info.dli_fname)
        std::fprintf(stderr, "  %s +0x%zx %zu\n", info.dli_fname,
                     static_cast<size_t>(static_cast<char*>(caller) - static_cast<char*>(info.dli_fbase)), count);
      else
        std::fprintf(stderr, "  %p %zu\n", caller, count);
    }
  }
};
inline Printer gPrinter;

}  // namespace allocation_sites

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
inline void NoteAllocation(void* caller) {
  if (!allocation_sites::gRecording.load(std::memory_order_relaxed)) return;
  if (allocation_sites::gStacksWanted) allocation_sites::NoteStack();
  else allocation_sites::Note(caller);
}
void* operator new(std::size_t size) {
  ++gAllocations;
  NoteAllocation(__builtin_return_address(0));
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Over-aligned blocks (recycled storage's slabs among them) count too.
void* operator new(std::size_t size, std::align_val_t align) {
  ++gAllocations;
  NoteAllocation(__builtin_return_address(0));
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a + (size ? 0 : a))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#include <benchmark/benchmark.h>

// What one run of `body` allocates.
template <typename Body>
long long AllocationsOf(Body&& body) {
  const long long before = gAllocations.load();
  allocation_sites::gRecording = allocation_sites::gPrinter.wanted;
  body();
  allocation_sites::gRecording = false;
  return gAllocations.load() - before;
}

// Shows the allocations counted over the benchmark's iterations as a count a frame.
inline void ReportAllocationsPerFrame(benchmark::State& state, long long allocations) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
