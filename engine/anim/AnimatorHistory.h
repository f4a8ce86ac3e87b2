#pragma once
// What happened to one animator lately: triggers set, consumed and reset, parameter changes
// and states entered, oldest first. Tests and the --report snapshot read it. It keeps the last
// kCapacity records in a ring, so a long run neither grows it nor allocates once it is full.
// Setting a parameter to the value it has is no change and is not recorded; a float that
// changes on every frame ("Speed") updates its newest record instead of filling the ring.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorRecordKind { TriggerSet, TriggerConsumed, TriggerReset, BoolChanged, FloatChanged, IntegerChanged,
                                StateEntered };

struct AnimatorRecord {
  AnimatorRecordKind kind;
  std::string name;  // the parameter or state
  double value = 0.0;
  int64_t frame = 0;
};

class AnimatorHistory {
 public:
  static constexpr size_t kCapacity = 64;

  void Add(AnimatorRecordKind kind, std::string_view name, double value = 0.0);
  void Clear();

  size_t Size() const { return size_; }
  // The i-th record, 0 the oldest kept.
  const AnimatorRecord& At(size_t i) const;
  const AnimatorRecord* Last() const { return size_ ? &At(size_ - 1) : nullptr; }
  int Count(AnimatorRecordKind kind, std::string_view name) const;
  // Names of the records of one kind, oldest first: the triggers consumed, the states entered.
  std::vector<std::string> Names(AnimatorRecordKind kind) const;
  // One line for a record: "trigger in consumed", "isWalking = true", "state Walk".
  static std::string Describe(const AnimatorRecord& record);

 private:
  std::vector<AnimatorRecord> ring_;
  size_t next_ = 0;  // where the next record goes once the ring is full
  size_t size_ = 0;
};

}  // namespace engine
