#pragma once
// The one component of a kind that a scene reaches through a static `Instance` (the wallet,
// the task panel, ...). The slot is a weak handle, so a destroyed instance reads as none and
// the next scene's component can claim it.
#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class SingleInstance {
 public:
  static T* Get() { return Slot().Get(); }
  // Registers `component` unless another living one holds the slot; false for a duplicate.
  static bool Claim(T& component) {
    if (Slot() && Slot().Get() != &component) return false;
    Slot() = Ref<T>(&component);
    return true;
  }
  // For the kinds where the latest one wins.
  static void Replace(T& component) { Slot() = Ref<T>(&component); }

 private:
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
};

}  // namespace engine
