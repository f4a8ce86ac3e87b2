#include "game/kitchen/EggBreaker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {

void EggBreaker::OnStart() {
  Invoke([this] { EnableBreak(); }, delayToEnableBreak);
}

void EggBreaker::OnCollisionEnter(const engine::Collision& collision) {
  if (isBroken_ || !canBreak_ || kitchen::IsCarried(Object())) return;
  if (collision.object && collision.object->GetComponent<EggBreaker>())
    engine::Log::Warning(engine::Str("egg ", kitchen::Where(Object()), " broke on another egg, ",
                                     kitchen::Where(*collision.object)));
  Break();
}

void EggBreaker::Break() {
  isBroken_ = true;
  engine::World& world = GetWorld();
  const engine::Transform& t = GetTransform();
  if (!brokenEggPrefab.empty()) {
    if (engine::SceneObject* broken = world.Instantiate(brokenEggPrefab, t.Position(), t.Rotation())) {
      broken->SetName("BrokenEgg");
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
