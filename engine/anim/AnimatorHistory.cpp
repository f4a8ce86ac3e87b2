/*
 * Keeps an animator's recent events in a fixed-size ring and reads them back in order. Add appends
 * until the vector holds kCapacity records, then overwrites the slot at next_, which by then is
 * the oldest. At undoes that rotation, and Names reads through it. size_ matches the vector's
 * length throughout, so Clear has to reset all three members together.
 */
#include "engine/anim/AnimatorHistory.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorHistory::Add(AnimatorRecordKind kind, std::string_view name, double value) {
  const int64_t frame = Time::FrameCount();
  // Only the newest record of all is compared, so two floats that change in turn each get a new
  // record.
  if (kind == AnimatorRecordKind::FloatChanged && size_ > 0) {
    AnimatorRecord& last = ring_[(next_ + kCapacity - 1) % kCapacity];
    if (last.kind == kind && last.name == name) {
      last.value = value;
      last.frame = frame;
      return;
    }
  }
  if (ring_.size() < kCapacity) {
    if (ring_.empty()) ring_.reserve(kCapacity);
    ring_.push_back({kind, std::string(name), value, frame});
  } else {
    // Assigning into the kept string reuses its buffer.
    AnimatorRecord& slot = ring_[next_];
    slot.kind = kind;
    slot.name.assign(name);
    slot.value = value;
    slot.frame = frame;
  }
  next_ = (next_ + 1) % kCapacity;
  if (size_ < kCapacity) ++size_;
}

void AnimatorHistory::Clear() {
  ring_.clear();
  next_ = 0;
  size_ = 0;
}

const AnimatorRecord& AnimatorHistory::At(size_t i) const {
  assert(i < size_);
  // Until the ring is full, slot 0 is the oldest; after that it is the slot about to be
  // overwritten. After 70 adds next_ is 6, so At(0) reads slot 6 and At(63) reads slot (6 + 63) %
  // 64 = 5, the newest.
  const size_t oldest = size_ < kCapacity ? 0 : next_;
  return ring_[(oldest + i) % kCapacity];
}

int AnimatorHistory::Count(AnimatorRecordKind kind, std::string_view name) const {
  int n = 0;
  // Order does not matter for a count, so the slots are read directly.
  for (size_t i = 0; i < size_; ++i)
    if (ring_[i].kind == kind && ring_[i].name == name) ++n;
  return n;
}

std::vector<std::string> AnimatorHistory::Names(AnimatorRecordKind kind) const {
  std::vector<std::string> out;
  for (size_t i = 0; i < size_; ++i)
    if (At(i).kind == kind) out.push_back(At(i).name);
  return out;
}

std::string AnimatorHistory::Describe(const AnimatorRecord& r) {
  switch (r.kind) {
    case AnimatorRecordKind::TriggerSet: return Str("trigger ", r.name, " set");
    case AnimatorRecordKind::TriggerConsumed: return Str("trigger ", r.name, " consumed");
    case AnimatorRecordKind::TriggerReset: return Str("trigger ", r.name, " reset");
    case AnimatorRecordKind::BoolChanged: return Str(r.name, " = ", r.value != 0.0 ? "true" : "false");
    case AnimatorRecordKind::FloatChanged: return Str(r.name, " = ", r.value);
    case AnimatorRecordKind::IntegerChanged: return Str(r.name, " = ", static_cast<long long>(r.value));
    case AnimatorRecordKind::StateEntered: return Str("state ", r.name);
  }
  return r.name;
}

}  // namespace engine
