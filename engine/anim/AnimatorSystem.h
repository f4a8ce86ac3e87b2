#pragma once
// Advances every enabled animator on an active object once a frame, after the sequences
// resume and the agents move (OnAfterSequences, SystemOrder::kAnimation) and before
// OnLateUpdate, in the order the animators were enabled.
// Made by the first Animator that is enabled in a world; content need not add it.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  // The world's system, made on first use.
  static AnimatorSystem& Of(World& world);
  int Order() const override { return SystemOrder::kAnimation; }

  void Add(Animator& animator);
  void Remove(const Animator& animator);
  size_t Count() const;

  void OnAfterSequences(World& world, float deltaSeconds) override;

 private:
  std::vector<Ref<Animator>> animators_;
  bool advancing_ = false;
};

}  // namespace engine
