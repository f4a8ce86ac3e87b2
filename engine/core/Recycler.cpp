#include "engine/core/Recycler.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <mutex>

namespace engine::recycler {
namespace {

// Size classes: 16-byte steps to 256 bytes, 64-byte steps to 1 KB, 256-byte steps to 4 KB; these
// come in slabs. Above them the large classes, powers of two from 8 KB to 1 MB, come from the
// heap one block at a time at their class's full size.
constexpr std::size_t kLargestSmall = 4096;
constexpr std::size_t kSmallClasses = 16 + 12 + 12;
constexpr std::size_t kLargeClasses = 8;  // 8 KB .. 1 MB
constexpr std::size_t kClasses = kSmallClasses + kLargeClasses;
constexpr std::size_t kLargest = kLargestSmall << kLargeClasses;
constexpr std::size_t kKeptBytesPerClass = 32 * 1024;
constexpr std::size_t kKeptAtLeast = 16;
constexpr std::size_t kLargeKept = 2;
// A slab is a run of chunks, each starting with its header; a chunk's blocks follow its header,
// each a multiple of 16 bytes from the chunk's start.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kSmallestChunk = 4096;
constexpr std::size_t kBlocksPerChunkAtLeast = 8;
// A new slab is as large as all the class's slabs together, up to this many bytes or blocks.
constexpr std::size_t kLargestSlab = 256 * 1024;
constexpr std::size_t kMostBlocksPerSlab = 4096;

std::size_t ClassOf(std::size_t bytes) {
  if (bytes <= 256) return bytes == 0 ? 0 : (bytes - 1) / 16;
  if (bytes <= 1024) return 16 + (bytes - 257) / 64;
  if (bytes <= kLargestSmall) return 28 + (bytes - 1025) / 256;
  std::size_t c = kSmallClasses, size = 2 * kLargestSmall;
  while (size < bytes) size *= 2, ++c;
  return c;
}

std::size_t BytesOf(std::size_t sizeClass) {
  if (sizeClass < 16) return (sizeClass + 1) * 16;
  if (sizeClass < 28) return 256 + (sizeClass - 15) * 64;
  if (sizeClass < kSmallClasses) return 1024 + (sizeClass - 27) * 256;
  return 2 * kLargestSmall << (sizeClass - kSmallClasses);
}

// A power of two, so that a block finds its chunk's header by rounding its address down: 4 KB
// for the small classes, up to 32 KB for the 4 KB blocks (seven of them). Every slab of a class
// is aligned to its chunk's size.
std::size_t ChunkBytesOf(std::size_t sizeClass) {
  std::size_t bytes = kSmallestChunk;
  while (bytes < kBlocksPerChunkAtLeast * BytesOf(sizeClass)) bytes *= 2;
  return bytes;
}

std::size_t BlocksPerChunk(std::size_t sizeClass) { return (ChunkBytesOf(sizeClass) - kHeaderBytes) / BytesOf(sizeClass); }

std::size_t MostChunksPerSlab(std::size_t sizeClass) {
  const std::size_t byBytes = kLargestSlab / ChunkBytesOf(sizeClass);
  const std::size_t byBlocks = kMostBlocksPerSlab / BlocksPerChunk(sizeClass);
  return std::max<std::size_t>(1, std::min(byBytes, byBlocks));
}

// Free blocks of a class that stay whatever: about 32 KB, never under two chunks' worth.
std::size_t KeptBlocks(std::size_t sizeClass) {
  std::size_t kept = kKeptBytesPerClass / BytesOf(sizeClass);
  if (kept < kKeptAtLeast) kept = kKeptAtLeast;
  if (kept < 2 * BlocksPerChunk(sizeClass)) kept = 2 * BlocksPerChunk(sizeClass);
  return kept;
}

// Every chunk's header names the slab's first chunk, whose header counts for the whole slab.
struct alignas(kHeaderBytes) Chunk {
  Chunk* slab;
  std::uint32_t freeBlocks;  // the slab's (in its first chunk)
  std::uint16_t sizeClass;
  std::uint16_t chunks;  // the slab's (in its first chunk)
};
static_assert(sizeof(Chunk) == kHeaderBytes);

// A waiting block is linked both ways, so that the blocks of a slab that empties can be taken
// off their list wherever they lie on it.
struct FreeBlock {
  FreeBlock* next;
  FreeBlock* prev;
};
static_assert(sizeof(FreeBlock) <= 16);
static_assert(kHeaderBytes % kBlockAlignment == 0 && kSmallestChunk % kBlockAlignment == 0, "a slab's blocks are aligned");

struct FreeList {
  FreeBlock* head = nullptr;
  std::size_t count = 0;
  std::size_t slabs = 0;
  std::size_t chunks = 0;  // of all the class's slabs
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

Chunk* SlabOf(void* block, std::size_t sizeClass) {
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  return reinterpret_cast<Chunk*>(at & ~(static_cast<std::uintptr_t>(ChunkBytesOf(sizeClass)) - 1))->slab;
}

char* ChunkAt(Chunk* slab, std::size_t i) { return reinterpret_cast<char*>(slab) + i * ChunkBytesOf(slab->sizeClass); }
char* FirstBlock(Chunk* slab, std::size_t i) { return ChunkAt(slab, i) + kHeaderBytes; }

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

// A new slab as large as the class's slabs together (so that a class that keeps growing takes a
// slab from the heap a logarithmic number of times), its blocks all on the list, the lowest on
// top. Called with the lists locked.
void AddSlab(FreeList& list, std::size_t sizeClass) {
  const std::size_t chunkBytes = ChunkBytesOf(sizeClass), size = BytesOf(sizeClass), n = BlocksPerChunk(sizeClass);
  const std::size_t chunks = std::clamp<std::size_t>(list.chunks, 1, MostChunksPerSlab(sizeClass));
  auto* slab = static_cast<Chunk*>(::operator new(chunks * chunkBytes, std::align_val_t(chunkBytes)));
  for (std::size_t i = 0; i < chunks; ++i)
    new (reinterpret_cast<char*>(slab) + i * chunkBytes) Chunk{slab, 0, static_cast<std::uint16_t>(sizeClass), 0};
  slab->freeBlocks = static_cast<std::uint32_t>(chunks * n);
  slab->chunks = static_cast<std::uint16_t>(chunks);
  for (std::size_t c = chunks; c-- > 0;)
    for (std::size_t i = n; i-- > 0;) Push(list, FirstBlock(slab, c) + i * size);
  ++list.slabs;
  list.chunks += chunks;
}

std::size_t BlocksOf(const Chunk* slab) { return slab->chunks * BlocksPerChunk(slab->sizeClass); }

// Takes every block of a wholly free slab off the list; the caller hands the slab back.
void RemoveSlab(FreeList& list, Chunk* slab) {
  const std::size_t size = BytesOf(slab->sizeClass), n = BlocksPerChunk(slab->sizeClass);
  for (std::size_t c = 0; c < slab->chunks; ++c)
    for (std::size_t i = 0; i < n; ++i) Unlink(list, reinterpret_cast<FreeBlock*>(FirstBlock(slab, c) + i * size));
  --list.slabs;
  list.chunks -= slab->chunks;
}

// A slab all of whose blocks are free goes back to the heap when the class still holds enough
// free blocks without it: its kept amount, or, once more than that is free, at least as many as
// the class has in use and a first slab's worth (so that a class that shrank lets go of what it
// no longer needs, and one that takes and gives back round a slab's edge must grow by as much
// again to fetch a slab anew).
bool GoesBack(const FreeList& list, const Chunk* slab, std::size_t sizeClass) {
  const std::size_t outside = list.count - BlocksOf(slab);
  const std::size_t inUse = list.chunks * BlocksPerChunk(sizeClass) - list.count;
  const std::size_t kept = KeptBlocks(sizeClass);
  return outside >= kept || (list.count > kept && outside >= std::max(inUse, BlocksPerChunk(sizeClass)));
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
  std::unique_lock lock(all.mutex);
  FreeList& list = all.lists[c];
  if (c >= kSmallClasses) {
    if (!list.head) {
      lock.unlock();
      return HeapBlock(BytesOf(c));
    }
    FreeBlock* block = list.head;
    Unlink(list, block);
    return block;
  }
  if (!list.head) AddSlab(list, c);
  FreeBlock* block = list.head;
  Unlink(list, block);
  Chunk* slab = SlabOf(block, c);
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
  Lists& all = TheLists();
  std::unique_lock lock(all.mutex);
  FreeList& list = all.lists[c];
  if (c >= kSmallClasses) {
    if (list.count < kLargeKept) {
      Push(list, block);
      return;
    }
    lock.unlock();
    FreeHeapBlock(block);
    return;
  }
  Chunk* slab = SlabOf(block, c);
  assert(slab->sizeClass == c && "a block given back with another size than it was taken with");
  Push(list, block);
  if (++slab->freeBlocks < BlocksOf(slab) || !GoesBack(list, slab, c)) return;
  RemoveSlab(list, slab);
  lock.unlock();
  ::operator delete(slab, std::align_val_t(ChunkBytesOf(c)));
}

std::size_t HeldBlocks() {
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  std::size_t n = 0;
  for (const FreeList& list : all.lists) n += list.count;
  return n;
}

std::size_t SlabBlocks(std::size_t bytes) {
  if (!kKeepsBlocks || bytes > kLargestSmall) return 0;
  return BlocksPerChunk(ClassOf(bytes));
}

std::size_t Slabs(std::size_t bytes) {
  if (!kKeepsBlocks || bytes > kLargestSmall) return 0;
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  return all.lists[ClassOf(bytes)].slabs;
}

std::size_t SlabBytes() {
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  std::size_t n = 0;
  for (std::size_t c = 0; c < kSmallClasses; ++c) n += all.lists[c].chunks * ChunkBytesOf(c);
  return n;
}

}  // namespace engine::recycler
