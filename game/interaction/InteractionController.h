#pragma once
// The crosshair, one per level (Instance), on the player's camera: every frame a ray from the
// camera along its view finds what the player looks at within reach and decides what it
// offers: goods for sale (price panel), a station that can be used with what the hand holds,
// an object to pick up, or, with the shovel in hand, ground to dig. The offer is outlined, the
// crosshair grows and the interact button shows; the button buys, uses or picks up.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "game/language/ScreenTextTable.h"

namespace engine {
class Label;
class OutlineHighlight;
class PanelGroup;
class SceneObject;
class UiRect;
}  // namespace engine

namespace game {

class BuyableItem;
class IInteractable;

class InteractionController : public engine::Component {
 public:
  static constexpr const char* kPickableTag = "Pickable";
  static constexpr const char* kDiggableTag = "Diggable";
  static constexpr const char* kShovelName = "ShovelDigger";
  // In English; the player reads it in their language.
  static constexpr const char* kInsufficientBalance = EnglishOf(ScreenText::InsufficientBalance);

  // The level's controller; null when none exists (a duplicate destroys its own object).
  static InteractionController* Instance();
  // Every layer a ray sees but the carried object's and the one of things no longer targeted.
  static engine::LayerMask DefaultInteractionLayers();

  float raycastDistance = 3;
  // Small pick-ups (an egg in the grass) are hard to hit with one thin ray: when the centre
  // offers nothing, a ring of parallel rays this far from it (metres) looks for something to
  // pick up in front of what the centre ray hit. 0: the centre ray only.
  float assistRadius = 0.06f;
  engine::LayerMask interactionLayer = DefaultInteractionLayers();
  engine::Ref<engine::SceneObject> interactButton;  // active only while something is offered
  engine::Ref<engine::UiRect> crosshairImage;       // scaled by its object's local scale
  float normalScale = 1;
  float focusedScale = 1.3f;
  float scaleSpeed = 5;
  engine::Ref<engine::PanelGroup> buyPanel;
  engine::Ref<engine::Label> priceText;
  engine::Ref<IInteractable> currentInteractable;
  engine::Ref<engine::SceneObject> currentPickable;
  engine::Ref<BuyableItem> currentBuyable;
  engine::Ref<engine::OutlineHighlight> currentOutline;
  bool isLookingAtTarget = false;
  // The last object the ray hit (kept while the ray hits nothing); the shovel reads its tag.
  engine::Ref<engine::SceneObject> hittingObject;

  // The interact button's handler.
  void OnInteractPressed();
  // The shovel's use: digs the terrain where a ray along the view within reach meets ground
  // tagged "Diggable". It sees every layer but the carried object's, so the shovel in the hand
  // never stops it.
  void DigAtRay();
  void ResetAllTargets();
  void ResetOutlineAndUI();
  void HandleTargetFound(engine::SceneObject& obj, bool showBuy, const std::string& priceStr);
  void EnableOutline(engine::SceneObject& obj);
  void DisableCurrentOutline();
  void ShowBuyPanel(bool show, const std::string& priceStr);
  // Keeps only the first material of every renderer on `root` and its active descendants.
  static void RemoveOutlineMaterials(engine::SceneObject& root);

  // What the crosshair offers this frame, or null.
  engine::SceneObject* Target() const { return target_.Get(); }
  bool InteractButtonShown() const;

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  // What the object under the crosshair offers; false when it offers nothing.
  bool Offer(engine::SceneObject& obj);
  // The nearest pick-up that one of the ring's rays hits first, no farther than `within`; or null.
  engine::SceneObject* NearMissPickable(float within) const;
  void Buy(BuyableItem& item);
  // The object a purchase hands over: the displayed one, or a copy of it; null when no copy can be made.
  engine::SceneObject* ItemToHandOver(const BuyableItem& item, engine::SceneObject& shown);
  void SetInteractButtonShown(bool shown);

  engine::Ref<engine::SceneObject> target_;
};

}  // namespace game
