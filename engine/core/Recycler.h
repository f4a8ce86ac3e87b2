#pragma once
// Recycled storage for the small things the game makes and lets go of while it runs: scene
// objects, components, the blocks behind their handles, sequence frames, Bullet's bodies and
// shapes. A block given back goes on the free list of its size class and the next request of
// that class takes it again, so an egg laid after one broke lives in the broken one's memory
// instead of new heap. Only the memory is reused: what is made in it is made afresh (its handles
// are new, old handles stay none).
// A class whose list is empty takes a slab of several blocks from the heap at once: the first
// 4 KB of small blocks (at least seven of the largest), each next one as large as the class's
// slabs together, up to 256 KB or 4096 blocks, so a world that keeps growing (eggs lying about
// unbroken) takes a slab a logarithmic number of times, not once per object. A slab goes back
// to the heap once all its blocks are free and its class still holds enough free blocks without
// it (about 32 KB, or as many as the class has in use), so what a scene load lets go of is not
// kept for good; a slab of which one block still lives stays. Blocks over 4 KB, up to 1 MB, come
// from the heap one by one, rounded up to a power of two, and two of each size wait for the next
// (a list that grows a little at a time takes its old block again); larger ones are never held.
// Safe from any thread.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

namespace recycler {

// Under the address sanitizer nothing is kept and nothing comes in slabs: every block is taken
// from the heap and goes back to it at once, so the sanitizer's own quarantine still catches a
// use after delete, an overrun past the size asked for, and its leak check finds no lists.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepsBlocks = false;
#else
inline constexpr bool kKeepsBlocks = true;
#endif
// Every block is aligned to 16 bytes, also where operator new aligns to 8 (the browser build).
inline constexpr std::size_t kBlockAlignment = 16;
// A block of at least `bytes`.
void* Take(std::size_t bytes);
// Gives back a block that Take returned for the same `bytes`.
void Give(void* block, std::size_t bytes) noexcept;
// Blocks waiting on the free lists now (for tests).
std::size_t HeldBlocks();
// How many blocks of `bytes` a class's first (smallest) slab holds: 0 where such blocks come
// from the heap one by one.
std::size_t SlabBlocks(std::size_t bytes);
// How many slabs the class of `bytes` holds now (0 where its blocks come one by one).
std::size_t Slabs(std::size_t bytes);
// The bytes of every slab now taken from the heap, their blocks in use or free.
std::size_t SlabBytes();
}  // namespace recycler

// A standard allocator over the recycled storage (vectors, allocate_shared).
template <typename T>
class RecyclingAllocator {
 public:
  using value_type = T;
  RecyclingAllocator() noexcept = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (alignof(T) > recycler::kBlockAlignment) {
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    } else {
      return static_cast<T*>(recycler::Take(n * sizeof(T)));
    }
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > recycler::kBlockAlignment) {
      ::operator delete(p, n * sizeof(T), std::align_val_t(alignof(T)));
    } else {
      recycler::Give(p, n * sizeof(T));
    }
  }
  template <typename U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using RecycledVector = std::vector<T, RecyclingAllocator<T>>;

// make_shared with the object and its count in recycled storage.
template <typename T, typename... Args>
std::shared_ptr<T> MakeRecycledShared(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<Args>(args)...);
}

// A base that gives a class, and every class derived from it, recycled storage under `new`.
// Deleting through a base pointer needs a virtual destructor, as always.
class RecycledStorage {
 public:
  static void* operator new(std::size_t bytes) { return recycler::Take(bytes); }
  static void* operator new(std::size_t bytes, std::align_val_t align) {
    return align <= std::align_val_t(recycler::kBlockAlignment) ? recycler::Take(bytes) : ::operator new(bytes, align);
  }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::Give(p, bytes); }
  static void operator delete(void* p, std::size_t bytes, std::align_val_t align) noexcept {
    if (align <= std::align_val_t(recycler::kBlockAlignment)) recycler::Give(p, bytes);
    else ::operator delete(p, bytes, align);
  }
  static void operator delete(void*, void*) noexcept {}
};

}  // namespace engine
