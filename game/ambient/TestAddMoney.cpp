/*
 * Drops the assigned monster as a ragdoll and raises it by a delayed call.
 */
#include "game/ambient/TestAddMoney.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/kitchen/KitchenSupport.h"
#include "game/monster/BazuBazuAI.h"

namespace game {

void TestAddMoney::Interact() {
  engine::Log::Info(engine::Str(kUsedLog, Object().Name()));
  if (!bazuBazu) {
    engine::Log::Warning(engine::Str("test object ", kitchen::Where(Object()), " has no monster to drop"));
    return;
  }
  bazuBazu->SetRagdoll(true);
  Invoke([this] { Opne(); }, kRagdollSeconds);
}

void TestAddMoney::Opne() {
  // Checked again because the monster may have gone during the delay.
  if (bazuBazu) bazuBazu->SetRagdoll(false);
}

}  // namespace game
