#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(World& world) {
  if (AnimatorSystem* s = world.GetSystem<AnimatorSystem>()) return *s;
  return world.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) {
  for (const Ref<Animator>& a : animators_)
    if (a == &animator) return;
  animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(const Animator& animator) {
  for (Ref<Animator>& a : animators_)
    if (a == &animator) a.Reset();
  // While advancing, an event callback may disable an animator: the slot is left empty and
  // swept after the pass, so the loop's indices stay valid.
  if (!advancing_) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

size_t AnimatorSystem::Count() const {
  size_t n = 0;
  for (const Ref<Animator>& a : animators_) n += a ? 1 : 0;
  return n;
}

void AnimatorSystem::OnAfterSequences(World&, float deltaSeconds) {
  advancing_ = true;
  const float unscaled = Time::UnscaledDeltaTime();
  // Animators enabled by an event during the pass start on the next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i].Get(); a && a->IsActiveAndEnabled()) a->Advance(deltaSeconds, unscaled);
  advancing_ = false;
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
