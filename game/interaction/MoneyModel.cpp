#include "game/interaction/MoneyModel.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/economy/MoneyController.h"

namespace game {

bool MoneyModel::CanInteract(const engine::SceneObject*) { return true; }

void MoneyModel::Interact() {
  // Two presses in the frame the note is taken would pay it twice: it is already gone.
  if (Object().IsDestroyPending()) return;
  MoneyController* wallet = MoneyController::Instance();
  if (!wallet) {
    engine::Log::Warning(engine::Str("money \"", Object().Name(), "\" was left lying: the level has no wallet"));
    return;
  }
  wallet->UpdateMoney(kAmount);
  GetWorld().Destroy(Object());
}

}  // namespace game
