#include "game/kitchen/EggBreaker.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {
namespace {

constexpr float kClearance = 0.003f;  // metres between the shell and what it lies on

// The height of a box collider's lowest corner in the world.
float LowestPoint(const engine::BoxCollider& box) {
  const engine::Transform& t = box.GetTransform();
  float lowest = t.TransformPoint(box.Centre()).y;
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    lowest = std::min(lowest, t.TransformPoint(box.Centre() + 0.5f * sign * box.Size()).y);
  }
  return lowest;
}

}  // namespace

void EggBreaker::OnStart() {
  Invoke([this] { EnableBreak(); }, delayToEnableBreak);
}

void EggBreaker::OnCollisionEnter(const engine::Collision& collision) {
  if (isBroken_ || !canBreak_ || kitchen::IsCarried(Object())) return;
  if (collision.object && collision.object->GetComponent<EggBreaker>())
    engine::Log::Warning(engine::ShortStr("egg ", kitchen::Where(Object()), " broke on another egg, ",
                                          kitchen::Where(*collision.object)));
  Break();
}

void EggBreaker::Break() {
  isBroken_ = true;
  engine::World& world = GetWorld();
  const engine::Transform& t = GetTransform();
  // The whole egg leaves the simulation before its shell is made where it lay: for the step until
  // it is gone the two would overlap and the thin shell be pushed out of it, down into the ground.
  for (const auto& component : Object().Components())
    if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) collider->SetEnabled(false);
  if (!brokenEggPrefab.empty()) {
    if (engine::SceneObject* broken = world.Instantiate(brokenEggPrefab, t.Position(), t.Rotation())) {
      broken->SetName("BrokenEgg");
      // Down onto what the egg lay on: its lowest point where the egg's was. Left at the egg's
      // centre, the thin shell fell the egg's half height and sank through the terrain as it landed.
      const auto* eggBox = Object().GetComponent<engine::BoxCollider>();
      const auto* shellBox = broken->GetComponent<engine::BoxCollider>();
      if (eggBox && shellBox)
        broken->GetTransform().SetPosition(t.Position() +
                                           engine::Vec3(0, LowestPoint(*eggBox) - LowestPoint(*shellBox) + kClearance, 0));
      if (breakSound) {
        engine::AudioSource& source = kitchen::AddPositionalSource(*broken);
        source.minDistance = kBreakSoundMinDistance;
        source.maxDistance = kBreakSoundMaxDistance;
        source.clip = breakSound;
        source.Play();
      }
    }
  }
  world.Destroy(Object());
}

void EggBreaker::Report(engine::ReportFields& fields) const {
  fields.Set("isBroken", isBroken_);
  fields.Set("canBreak", canBreak_);
}

}  // namespace game
