/*
 * Counts play time from the end of the intro and, once the grace has passed, ends the monster's
 * passive state.
 */
#include "content/level/MonsterWake.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/status/GameStatusManager.h"

namespace content {
using namespace engine;

void MonsterWake::OnStart() {
  if (!intro) intro = Ref<game::FirstCinematicController>(GetWorld().FindObjectOfType<game::FirstCinematicController>());
}

void MonsterWake::OnUpdate() {
  if (woken_ || !monster) return;
  if (intro && !intro->hasEnded) return;
  awake_ += Time::DeltaTime();
  if (awake_ < graceSeconds) return;
  // Set before the lives are checked, so the decision falls once: lives gained later do not wake
  // the monster. Without a status manager it wakes.
  woken_ = true;
  const game::GameStatusManager* status = game::GameStatusManager::Instance();
  if (status && status->GetRemainingLives() <= 0) return;
  Log::Info("the monster wakes");
  monster->SetPassive(false);
}

void MonsterWake::Report(ReportFields& fields) const {
  fields.Set("woken", woken_);
  fields.Set("graceSeconds", graceSeconds);
}

}  // namespace content
