#pragma once
// An ammunition box: it sells one bullet at a time for the price on its BuyableItem (which must
// be "not instant", so the targeting only tests the balance and the box charges), and only to a
// player holding the revolver with a free slot. Its first refusal takes it off sale for good:
// from then on it is a plain usable object that sells without the price panel.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/interaction/IInteractable.h"
#include "game/language/ScreenTexts.h"

namespace game {

class BuyableItem;

class BulletModel : public engine::Component, public IInteractable {
 public:
  static constexpr const char* kRevolverName = "Revolver";
  static constexpr int kMostLoadedForSale = 4;  // a gun with more bullets has no free slot
  static constexpr float kMessageSeconds = 0.5f;

  bool CanInteract(const engine::SceneObject* carriedObj) override;
  // Sells one bullet, or warns.
  void Interact() override;
  // The warning to a player without the revolver in hand.
  void BringWarn();

 protected:
  void OnStart() override;

 private:
  void Refuse(ScreenText message);

  engine::Ref<BuyableItem> buyableItem_;
};

}  // namespace game
