#include "game/interaction/FallenItemReturn.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSettings.h"
#include "game/interaction/PickupSystem.h"

namespace game {

// Room for the things a long run brings back, so that the lists do not grow in the middle of play.
void FallenItemReturn::OnCreate() {
  brought_.reserve(32);
  left_.reserve(32);
}

void FallenItemReturn::OnUpdate() {
  untilLook_ -= engine::Time::DeltaTime();
  if (untilLook_ > 0) return;
  untilLook_ = interval;
  ReturnFallen();
}

FallenItemReturn::Footing FallenItemReturn::FootingOf(const engine::SceneObject& item) const {
  // The lowest point of its solid boxes upright, and how far they reach out from its middle.
  Footing f{0, 0};
  bool any = false;
  const engine::Vec3 scale = item.GetTransform().LossyScale();
  for (const auto& c : item.Components()) {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(c.get());
    if (!box || box->IsTrigger() || c->IsDestroyPending()) continue;
    const engine::Vec3 half = box->Size() * scale * 0.5f, centre = box->Centre() * scale;
    f.bottom = any ? std::min(f.bottom, centre.y - half.y) : centre.y - half.y;
    f.reach = std::max({f.reach, std::abs(centre.x) + half.x, std::abs(centre.z) + half.z});
    any = true;
  }
  // Anything else (a sphere, a capsule) comes back `lift` over the ground.
  if (!any) f.bottom = -lift;
  return f;
}

void FallenItemReturn::ReturnFallen() {
  // Gone objects leave the lists.
  std::erase_if(brought_, [](const Brought& b) { return !b.item; });
  std::erase_if(left_, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
  const engine::Terrain* ground = terrain.Get();
  if (!ground) return;
  // What the hand takes: the loose things tagged Pickable, and what is taken into the hand in a
  // pose of its own when used (a pide box, the dough off its station). Loose things lie on their
  // own, not under another object, so only those are looked at closely.
  for (const auto& o : GetWorld().Objects()) {
    engine::SceneObject* item = o.get();
    if (!item || item->GetTransform().Parent() || item->IsDestroyPending() || !item->ActiveInHierarchy()) continue;
    if (item->CompareTag(InteractionController::kPickableTag) || item->GetComponent<PickupSettings>())
      ReturnIfFallen(*item, *ground);
  }
}

void FallenItemReturn::ReturnIfFallen(engine::SceneObject& thing, const engine::Terrain& ground) {
  engine::SceneObject* const item = &thing;
  engine::Transform& t = item->GetTransform();
  // Over the terrain's area: what fell beside it comes back at its edge.
  const engine::Vec3 corner = ground.GetTransform().Position();
  const engine::Vec3 size = ground.Data().Size();
  const engine::Vec3 at = t.Position();
  const engine::Vec3 over(std::clamp(at.x, corner.x, corner.x + size.x), at.y, std::clamp(at.z, corner.z, corner.z + size.z));
  const float surface = ground.SampleHeight(over);
  if (at.y > surface - depth) return;
  // Loose only: not in the hand, not held still (the statue in its buried chest, a dough on its station).
  engine::RigidBody* body = item->GetComponent<engine::RigidBody>();
  if (item->Layer() == engine::Layers::NameToLayer(PickupSystem::kCarriedLayer) || (body && body->IsKinematic())) return;
  if (std::any_of(left_.begin(), left_.end(), [item](const engine::Ref<engine::SceneObject>& r) { return r.Get() == item; }))
    return;
  const double now = engine::Time::GameTime();
  auto before = std::find_if(brought_.begin(), brought_.end(), [item](const Brought& b) { return b.item.Get() == item; });
  if (before != brought_.end() && now - before->at < again) {
    left_.emplace_back(item);
    engine::Log::Warning(engine::ShortStr("\"", item->Name(), "\" fell through the ground again at (", at.x, ", ", at.z,
                                          "): the ground does not hold it, it is left there"));
    return;
  }
  if (before != brought_.end()) before->at = now;
  else brought_.push_back({engine::Ref<engine::SceneObject>(item), now});
  // Upright and just over the highest ground under it: dropped from higher, a thin thing (a pide,
  // a rolled dough) lands fast enough to sink through the terrain again.
  t.SetRotation(engine::Quat(1, 0, 0, 0));
  const Footing feet = FootingOf(*item);
  float highest = surface;
  for (const engine::Vec2 side : {engine::Vec2(1, 1), engine::Vec2(1, -1), engine::Vec2(-1, 1), engine::Vec2(-1, -1)})
    highest = std::max(highest, ground.SampleHeight(over + engine::Vec3(side.x, 0, side.y) * feet.reach));
  t.SetPosition({over.x, highest - feet.bottom + gap, over.z});
  if (body) {
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    body->WakeUp();
  }
  ++returned_;
  engine::Log::Info(engine::ShortStr("\"", item->Name(), "\" fell through the ground at (", at.x, ", ", at.y, ", ", at.z,
                                     ") and is back on it"));
}

}  // namespace game
