#include "engine/core/Recycler.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <mutex>

namespace engine::recycler {
namespace {

// Size classes: 16-byte steps to 256 bytes, 64-byte steps to 1 KB, 256-byte steps to 4 KB.
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kClasses = 16 + 12 + 12;
constexpr std::size_t kKeptBytesPerClass = 32 * 1024;
constexpr std::size_t kKeptAtLeast = 16;
// A slab starts with its header; its blocks follow, each a multiple of 16 bytes from the start.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kSmallestSlab = 4096;
constexpr std::size_t kBlocksPerSlabAtLeast = 8;

std::size_t ClassOf(std::size_t bytes) {
  if (bytes <= 256) return bytes == 0 ? 0 : (bytes - 1) / 16;
  if (bytes <= 1024) return 16 + (bytes - 257) / 64;
  return 28 + (bytes - 1025) / 256;
}

std::size_t BytesOf(std::size_t sizeClass) {
  if (sizeClass < 16) return (sizeClass + 1) * 16;
  if (sizeClass < 28) return 256 + (sizeClass - 15) * 64;
  return 1024 + (sizeClass - 27) * 256;
}

// A power of two, so that a block finds its slab by rounding its address down: 4 KB for the
// small classes, up to 32 KB for the 4 KB blocks (seven of them).
std::size_t SlabBytesOf(std::size_t sizeClass) {
  std::size_t bytes = kSmallestSlab;
  while (bytes < kBlocksPerSlabAtLeast * BytesOf(sizeClass)) bytes *= 2;
  return bytes;
}

std::size_t BlocksPerSlab(std::size_t sizeClass) { return (SlabBytesOf(sizeClass) - kHeaderBytes) / BytesOf(sizeClass); }

// Free blocks of a class beyond which a slab that empties goes back to the heap: about 32 KB,
// and never under two slabs' worth, so that after one went back a slab's worth still waits and
// a class that takes and gives back a few blocks round a slab's edge never fetches one anew.
std::size_t KeptBlocks(std::size_t sizeClass) {
  std::size_t kept = kKeptBytesPerClass / BytesOf(sizeClass);
  if (kept < kKeptAtLeast) kept = kKeptAtLeast;
  if (kept < 2 * BlocksPerSlab(sizeClass)) kept = 2 * BlocksPerSlab(sizeClass);
  return kept;
}

struct alignas(kHeaderBytes) Slab {
  std::uint32_t freeBlocks;
  std::uint32_t sizeClass;
};
static_assert(sizeof(Slab) == kHeaderBytes);

// A waiting block is linked both ways, so that the blocks of a slab that empties can be taken
// off their list wherever they lie on it.
struct FreeBlock {
  FreeBlock* next;
  FreeBlock* prev;
};
static_assert(sizeof(FreeBlock) <= 16);
static_assert(kHeaderBytes % kBlockAlignment == 0 && kSmallestSlab % kBlockAlignment == 0, "a slab's blocks are aligned");

struct FreeList {
  FreeBlock* head = nullptr;
  std::size_t count = 0;
  std::size_t slabs = 0;
};

struct Lists {
  std::mutex mutex;
  std::array<FreeList, kClasses> lists{};
};

// Never destroyed: blocks still come back while the program's statics are torn down.
Lists& TheLists() {
  static Lists* lists = new Lists;
  return *lists;
}

Slab* SlabOf(void* block, std::size_t sizeClass) {
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  return reinterpret_cast<Slab*>(at & ~(static_cast<std::uintptr_t>(SlabBytesOf(sizeClass)) - 1));
}

char* FirstBlock(Slab* slab) { return reinterpret_cast<char*>(slab) + kHeaderBytes; }

void Push(FreeList& list, void* block) {
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = list.head;
  freed->prev = nullptr;
  if (list.head) list.head->prev = freed;
  list.head = freed;
  ++list.count;
}

void Unlink(FreeList& list, FreeBlock* block) {
  if (block->prev) block->prev->next = block->next;
  else list.head = block->next;
  if (block->next) block->next->prev = block->prev;
  --list.count;
}

// A new slab's blocks all go on the list, the lowest on top. Called with the lists locked.
void AddSlab(FreeList& list, std::size_t sizeClass) {
  const std::size_t bytes = SlabBytesOf(sizeClass), size = BytesOf(sizeClass), n = BlocksPerSlab(sizeClass);
  auto* slab = static_cast<Slab*>(::operator new(bytes, std::align_val_t(bytes)));
  slab->freeBlocks = static_cast<std::uint32_t>(n);
  slab->sizeClass = static_cast<std::uint32_t>(sizeClass);
  for (std::size_t i = n; i-- > 0;) Push(list, FirstBlock(slab) + i * size);
  ++list.slabs;
}

// Takes every block of a wholly free slab off the list; the caller hands the slab back.
void RemoveSlab(FreeList& list, Slab* slab) {
  const std::size_t size = BytesOf(slab->sizeClass), n = BlocksPerSlab(slab->sizeClass);
  for (std::size_t i = 0; i < n; ++i) Unlink(list, reinterpret_cast<FreeBlock*>(FirstBlock(slab) + i * size));
  --list.slabs;
}

// Blocks taken from the heap one by one, as aligned as every block is.
void* HeapBlock(std::size_t bytes) {
  if constexpr (__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kBlockAlignment) return ::operator new(bytes);
  else return ::operator new(bytes, std::align_val_t(kBlockAlignment));
}

void FreeHeapBlock(void* block) noexcept {
  if constexpr (__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kBlockAlignment) ::operator delete(block);
  else ::operator delete(block, std::align_val_t(kBlockAlignment));
}

}  // namespace

void* Take(std::size_t bytes) {
  if (!kKeepsBlocks || bytes > kLargest) return HeapBlock(bytes);
  const std::size_t c = ClassOf(bytes);
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  FreeList& list = all.lists[c];
  if (!list.head) AddSlab(list, c);
  FreeBlock* block = list.head;
  Unlink(list, block);
  Slab* slab = SlabOf(block, c);
  assert(slab->sizeClass == c && slab->freeBlocks > 0);
  --slab->freeBlocks;
  return block;
}

void Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kKeepsBlocks || bytes > kLargest) {
    FreeHeapBlock(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  Slab* emptied = nullptr;
  Lists& all = TheLists();
  {
    std::lock_guard lock(all.mutex);
    FreeList& list = all.lists[c];
    Slab* slab = SlabOf(block, c);
    assert(slab->sizeClass == c && "a block given back with another size than it was taken with");
    Push(list, block);
    if (++slab->freeBlocks == BlocksPerSlab(c) && list.count > KeptBlocks(c)) {
      RemoveSlab(list, slab);
      emptied = slab;
    }
  }
  if (emptied) ::operator delete(emptied, std::align_val_t(SlabBytesOf(c)));
}

std::size_t HeldBlocks() {
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  std::size_t n = 0;
  for (const FreeList& list : all.lists) n += list.count;
  return n;
}

std::size_t SlabBlocks(std::size_t bytes) {
  if (!kKeepsBlocks || bytes > kLargest) return 0;
  return BlocksPerSlab(ClassOf(bytes));
}

std::size_t SlabBytes() {
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  std::size_t n = 0;
  for (std::size_t c = 0; c < kClasses; ++c) n += all.lists[c].slabs * SlabBytesOf(c);
  return n;
}

}  // namespace engine::recycler
