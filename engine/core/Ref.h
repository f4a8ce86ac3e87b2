#pragma once
// Weak handles. Every scene object and component is Trackable; a Ref<T> to it reads as none
// (null) once the target is gone, so a component can keep references to others without
// dangling. Refs are cheap to copy (one shared counter) and never keep their target alive.
// Trackables live in recycled storage (Recycler.h): one made after another was deleted may take
// its memory, but never its block, so the old one's refs still read as none.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Recycler.h"

namespace engine {

struct RefBlock {
  bool alive = true;
};

class Trackable : public RecycledStorage {
 public:
  Trackable() : block_(MakeRecycledShared<RefBlock>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { block_->alive = false; }
  const std::shared_ptr<RefBlock>& TrackingBlock() const { return block_; }

 private:
  std::shared_ptr<RefBlock> block_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Any T whose object is Trackable (directly or as a component implementing an interface).
  Ref(T* target) : ptr_(target) {
    if (target) block_ = BlockOf(target);
  }
  Ref(T& target) : Ref(&target) {}
  Ref(T* target, std::shared_ptr<RefBlock> block) : ptr_(target), block_(std::move(block)) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.Unchecked()), block_(other.Block()) {}

  T* Get() const { return (block_ && block_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    block_.reset();
  }

  template <typename U>
  Ref<U> As() const {
    T* p = Get();
    U* u = p ? dynamic_cast<U*>(p) : nullptr;
    return u ? Ref<U>(u, block_) : Ref<U>();
  }

  // Two refs are equal when they point at the same living target (two dead refs are equal).
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  T* Unchecked() const { return ptr_; }
  const std::shared_ptr<RefBlock>& Block() const { return block_; }

 private:
  static std::shared_ptr<RefBlock> BlockOf(T* target) {
    if constexpr (std::is_base_of_v<Trackable, T>) {
      return static_cast<const Trackable*>(target)->TrackingBlock();
    } else {
      auto* tracked = dynamic_cast<const Trackable*>(target);
      return tracked ? tracked->TrackingBlock() : nullptr;
    }
  }

  T* ptr_ = nullptr;
  std::shared_ptr<RefBlock> block_;
};

template <typename T>
Ref<T> MakeRef(T* target) {
  return Ref<T>(target);
}

}  // namespace engine
