#include "game/interaction/FallenItemReturn.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"

namespace game {

void FallenItemReturn::OnUpdate() {
  untilLook_ -= engine::Time::DeltaTime();
  if (untilLook_ > 0) return;
  untilLook_ = interval;
  ReturnFallen();
}

void FallenItemReturn::ReturnFallen() {
  // Gone objects leave the lists.
  std::erase_if(brought_, [](const Brought& b) { return !b.item; });
  std::erase_if(left_, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
  const engine::Terrain* ground = terrain.Get();
  if (!ground) return;
  const int carried = engine::Layers::NameToLayer(PickupSystem::kCarriedLayer);
  const engine::Vec3 corner = ground->GetTransform().Position();
  const engine::Vec3 size = ground->Data().Size();
  GetWorld().FindAllWithTag(InteractionController::kPickableTag, loose_);
  for (engine::SceneObject* item : loose_) {
    // Loose only: not in the hand, not lying in something (the statue in its buried chest).
    if (item->Layer() == carried || item->IsDestroyPending() || !item->ActiveInHierarchy()) continue;
    engine::Transform& t = item->GetTransform();
    engine::RigidBody* body = item->GetComponent<engine::RigidBody>();
    if (t.Parent() || (body && body->IsKinematic())) continue;
    // Over the terrain's area: what fell beside it comes back at its edge.
    const engine::Vec3 at = t.Position();
    const engine::Vec3 over(std::clamp(at.x, corner.x, corner.x + size.x), at.y, std::clamp(at.z, corner.z, corner.z + size.z));
    const float surface = ground->SampleHeight(over);
    if (at.y > surface - depth) continue;
    if (std::any_of(left_.begin(), left_.end(), [item](const engine::Ref<engine::SceneObject>& r) { return r.Get() == item; }))
      continue;
    const double now = engine::Time::GameTime();
    auto before = std::find_if(brought_.begin(), brought_.end(), [item](const Brought& b) { return b.item.Get() == item; });
    if (before != brought_.end() && now - before->at < again) {
      left_.emplace_back(item);
      engine::Log::Warning(engine::Str("\"", item->Name(), "\" fell through the ground again at (", at.x, ", ", at.z,
                                       "): the ground does not hold it, it is left there"));
      continue;
    }
    if (before != brought_.end()) before->at = now;
    else brought_.push_back({engine::Ref<engine::SceneObject>(item), now});
    t.SetPosition({over.x, surface + lift, over.z});
    if (body) {
      body->SetVelocity(engine::Vec3(0));
      body->SetAngularVelocity(engine::Vec3(0));
      body->WakeUp();
    }
    ++returned_;
    engine::Log::Info(engine::Str("\"", item->Name(), "\" fell through the ground at (", at.x, ", ", at.y, ", ", at.z,
                                  ") and is back on it"));
  }
}

}  // namespace game
