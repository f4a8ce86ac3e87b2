/*
 * Handles the use of an ammunition box. Before any money moves it tests, in this order, that the
 * carried object bears the revolver's name, that the level has a gun and that the gun has room. A
 * sale then charges the wallet, loads one bullet and refreshes the ammunition text; a wrong hand
 * or a full gun ends in Refuse, while a missing gun is only logged.
 */
#include "game/tools/BulletModel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/InfoPanelController.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/PickupSystem.h"
#include "game/status/GameStatusManager.h"
#include "game/tools/RevolverGun.h"

namespace game {

void BulletModel::OnStart() {
  buyableItem_ = Object().GetComponent<BuyableItem>();
  if (!buyableItem_)
    engine::Log::Warning(engine::Str("ammunition box \"", Object().Name(), "\" has no price tag: its bullets cost nothing"));
}

// Accepts whatever is carried, because Interact itself tests the hand and gives the warning.
bool BulletModel::CanInteract(const engine::SceneObject* /*carriedObj*/) { return true; }

void BulletModel::Interact() {
  const PickupSystem* hand = PickupSystem::Instance();
  const engine::SceneObject* carried = hand ? hand->GetCarriedObject() : nullptr;
  if (!carried || carried->Name() != kRevolverName) {
    BringWarn();
    return;
  }
  RevolverGun* gun = RevolverGun::Instance();
  if (!gun) {
    engine::Log::Warning(engine::Str("ammunition box \"", Object().Name(), "\": the level has no revolver to load"));
    return;
  }
  // A gun holding 4 still gets a fifth bullet; one holding 5 is refused.
  if (gun->GetCurrentAmmo() > kMostLoadedForSale) {
    Refuse(ScreenText::NoFreeAmmoSlot);
    return;
  }
  if (MoneyController* wallet = MoneyController::Instance())
    wallet->UpdateMoney(-(buyableItem_ ? buyableItem_->price : 0));
  gun->AddAmmo(1);
  if (GameStatusManager* status = GameStatusManager::Instance()) status->ReloadAmmoText();
}

void BulletModel::BringWarn() { Refuse(ScreenText::BringGunForBullet); }

void BulletModel::Refuse(ScreenText message) {
  if (buyableItem_) buyableItem_->SetEnabled(false);
  if (InfoPanelController* info = InfoPanelController::Instance()) info->ShowInfo(Say(message), kMessageSeconds);
}

}  // namespace game
