#include "engine/core/Recycler.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace engine::recycler {
namespace {

// Size classes: 16-byte steps to 256 bytes, 64-byte steps to 1 KB, 256-byte steps to 4 KB.
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kClasses = 16 + 12 + 12;
constexpr std::size_t kKeptBytesPerClass = 32 * 1024;
constexpr std::size_t kKeptAtLeast = 16;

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

struct FreeBlock {
  FreeBlock* next;
};

struct FreeList {
  FreeBlock* head = nullptr;
  std::size_t count = 0;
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

}  // namespace

void* Take(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = BytesOf(c);
  Lists& all = TheLists();
  {
    std::lock_guard lock(all.mutex);
    FreeList& list = all.lists[c];
    if (FreeBlock* block = list.head) {
      list.head = block->next;
      --list.count;
      return block;
    }
  }
  return ::operator new(size);
}

void Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kKeepsBlocks || bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = BytesOf(c);
  const std::size_t kept = std::max(kKeptAtLeast, kKeptBytesPerClass / size);
  Lists& all = TheLists();
  {
    std::lock_guard lock(all.mutex);
    FreeList& list = all.lists[c];
    if (list.count < kept) {
      auto* freed = static_cast<FreeBlock*>(block);
      freed->next = list.head;
      list.head = freed;
      ++list.count;
      return;
    }
  }
  ::operator delete(block);
}

std::size_t HeldBlocks() {
  Lists& all = TheLists();
  std::lock_guard lock(all.mutex);
  std::size_t n = 0;
  for (const FreeList& list : all.lists) n += list.count;
  return n;
}

}  // namespace engine::recycler
