#include "game/kitchen/PickableDough.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/DoughRollerSequence.h"
#include "game/kitchen/KitchenSupport.h"
#include "game/kitchen/MixingBowlInteractable.h"

namespace game {

void PickableDough::Interact() {
  // Into the hand before the station goes: a dough inside the renewed station would go with it.
  if (PickupSystem* hand = PickupSystem::Instance()) hand->Pickup(Object());
  if (!kitchen::IsCarried(Object())) {
    engine::Log::Warning(engine::Str("dough ", kitchen::Where(Object()),
                                     " could not be taken into the hand; its station stays as it is"));
    return;
  }
  if (bowlReference) bowlReference->ResetBowlWithReplacement();
  if (doughRollerReference) doughRollerReference->StartNewSet();
  engine::Log::Info("?? Hamur alındı ve sistem sıfırlandı!");
}

}  // namespace game
