#pragma once
// The player's hand, one per level (Instance): it holds at most one object at the hold point in
// front of the camera, on the layer "CarriedItem" so the crosshair looks past it, and shows the
// drop button while it does. Picking up, dropping with a small throw, the forced drop of the
// monster's catch and the stations' consuming of what is held all go through here. Picking up
// flour or an egg while the first task is shown ticks its first two rows.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class PickupSystem : public engine::Component {
 public:
  static constexpr const char* kCarriedLayer = "CarriedItem";
  static constexpr const char* kPickedTrigger = "Picked";
  static constexpr const char* kDetectorPrefix = "MetalDetector";
  static constexpr const char* kRevolverPrefix = "Revolver";
  static constexpr const char* kGoldenStatuePrefix = "BazuBazuGolden";
  static constexpr const char* kShovelPrefix = "ShovelDigger";
  static constexpr int kGoldenStatueReward = 100000;

  // The level's hand; null when none exists (a duplicate destroys its own object).
  static PickupSystem* Instance();

  engine::Ref<engine::SceneObject> holdPoint;  // a child of the player's view
  engine::Ref<engine::Animator> holdAnim;      // the hand; trigger "Picked"
  float throwForce = 2;
  float throwTorque = 1;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr pickupSound;
  engine::AudioClipPtr dropSound;
  engine::Ref<engine::SceneObject> dropButton;
  engine::Ref<engine::SceneObject> useButton;
  // Name prefixes of carried tools that show the use button.
  std::vector<std::string> usableObjectNames;
  engine::Ref<engine::SceneObject> carriedObj;
  int originalLayer = 0;
  engine::Vec3 originalScale{1};
  bool totemFirstGot = false;

  // Takes `obj` into the hand, throwing what was held first.
  void Pickup(engine::SceneObject& obj);
  // Lets go with the drop sound and a throw.
  void Drop();
  // Lets go silently, without a throw (the monster's catch, the pide box).
  void ForceDrop();
  // Lets go and destroys what was held (a station used it up).
  void DestroyCarriedObject();
  bool HasObject() const { return GetCarriedObject() != nullptr; }
  // What the hand holds; null for empty hands and for an object destroyed this frame.
  engine::SceneObject* GetCarriedObject() const;
  // Ticks "un_bul" / "yumurta_bul" of the first task for flour and an egg.
  void CheckListManager();
  // What taking up (`pickedUp`) or letting go of an object of that name starts: the metal
  // detector, the revolver with its ammunition display, the golden statue's finish (once per
  // level), and the use button for the names in usableObjectNames.
  void CheckSpecialPickup(const std::string& objName, bool pickedUp);
  // The use button's handler: the shovel digs the ground the crosshair rests on (or swings at
  // nothing), the revolver fires.
  void OnUseButtonPressed();

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Release(bool thrown);
  void HideHandButtons();

  // Something was taken and not yet let go: the buttons are up even if the object has gone.
  bool holding_ = false;
};

}  // namespace game
