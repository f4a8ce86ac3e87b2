/*
 * Works out once a frame what the crosshair offers and carries it out when the button is pressed.
 * OnUpdate casts the centre ray, Offer turns a hit into remembered targets, and a ring of rays
 * helps with small pick-ups. HandleTargetFound shows the offer and ResetOutlineAndUI hides it but
 * keeps the remembered targets. OnInteractPressed reads those targets instead of casting again,
 * and tries a purchase first, then a use, then a pick-up.
 */
#include "game/interaction/InteractionController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VerticalLayout.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/IInteractable.h"
#include "game/interaction/PickupSystem.h"
#include "game/tools/TerrainDigSystem.h"

namespace game {
namespace {

// Objects that must no longer be targeted (a finished station, dug ground) are moved here.
constexpr const char* kUntargetedLayer = "RaycastNull";

}  // namespace

InteractionController* InteractionController::Instance() {
  return engine::SingleInstance<InteractionController>::Get();
}

engine::LayerMask InteractionController::DefaultInteractionLayers() {
  return engine::PhysicsWorld::DefaultRaycastLayers()
      .Without(engine::Layers::NameToLayer(PickupSystem::kCarriedLayer))
      .Without(engine::Layers::NameToLayer(kUntargetedLayer));
}

void InteractionController::OnCreate() {
  if (!engine::SingleInstance<InteractionController>::Claim(*this)) GetWorld().Destroy(Object());
}

void InteractionController::OnUpdate() {
  // The offer is worked out afresh each frame; only the remembered targets outlive a frame (the
  // hidden button keeps stale ones from being used). An unchanged offer leaves the outline and
  // the button alone instead of switching them off and on again.
  const engine::Transform& view = GetTransform();
  const std::optional<engine::RaycastHit> hit =
      engine::PhysicsWorld::Of(GetWorld()).Raycast(view.Position(), view.Forward(), raycastDistance, interactionLayer);
  const bool centreHit = hit && hit->object;
  if (centreHit) {
    hittingObject = hit->object;
    if (Offer(*hit->object)) return;
  }
  // What lies in front of the centre's hit (or anywhere within reach when it hit nothing).
  if (engine::SceneObject* nearMiss = NearMissPickable(centreHit ? hit->distance : raycastDistance))
    if (Offer(*nearMiss)) return;
  if (!centreHit) {
    ResetOutlineAndUI();
    return;
  }
  engine::SceneObject& obj = *hit->object;

  // The reset clears isLookingAtTarget, so the shovel test has to come after it. Over diggable
  // ground with the shovel in hand the crosshair grows, but there is no target, outline or button.
  ResetOutlineAndUI();
  const PickupSystem* hand = PickupSystem::Instance();
  const engine::SceneObject* carried = hand ? hand->GetCarriedObject() : nullptr;
  if (obj.CompareTag(kDiggableTag) && carried && carried->Name() == kShovelName) isLookingAtTarget = true;
}

bool InteractionController::Offer(engine::SceneObject& obj) {
  BuyableItem* buyable = obj.GetComponent<BuyableItem>();
  IInteractable* usable = obj.GetComponent<IInteractable>();
  const bool pickable = obj.CompareTag(kPickableTag);

  // Goods on sale win over use and pick-up, and CanInteract is not asked. The usable and pickable
  // sides are remembered too, because Buy hands the object over when currentPickable is set and
  // otherwise calls Interact.
  if (buyable && buyable->Enabled()) {
    currentBuyable = buyable;
    currentInteractable = usable;
    currentPickable = pickable ? &obj : nullptr;
    HandleTargetFound(obj, true, buyable->GetFormattedPrice());
    return true;
  }
  const PickupSystem* hand = PickupSystem::Instance();
  if (usable && usable->CanInteract(hand ? hand->GetCarriedObject() : nullptr)) {
    // The other two targets are cleared because OnInteractPressed tests the buyable first: a price
    // tag left from an earlier frame would turn this use into a purchase.
    currentInteractable = usable;
    currentPickable = nullptr;
    currentBuyable = nullptr;
    HandleTargetFound(obj, false, "");
    return true;
  }
  // A station that says no to what the hand holds can still be picked up when it is pickable.
  if (pickable) {
    currentPickable = &obj;
    currentInteractable = nullptr;
    currentBuyable = nullptr;
    HandleTargetFound(obj, false, "");
    return true;
  }
  return false;
}

engine::SceneObject* InteractionController::NearMissPickable(float within) const {
  if (assistRadius <= 0) return nullptr;
  constexpr int kRays = 8;
  const engine::Transform& view = GetTransform();
  const engine::Vec3 forward = glm::normalize(view.Forward()), right = view.Right(), up = view.Up();
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetWorld());
  engine::SceneObject* best = nullptr;
  // Starts at the limit and shrinks with each find, so a later ray has to hit at least as near to
  // win.
  float bestDistance = within;
  for (int i = 0; i < kRays; ++i) {
    // The rays start 45 degrees apart: i = 0 to the right of the camera, i = 2 above it, i = 4 to
    // the left. They all run along the view, so the ring stays assistRadius wide at every
    // distance, and their hit distances compare directly with the centre ray's.
    const float a = 2.0f * engine::math::kPi * static_cast<float>(i) / kRays;
    const engine::Vec3 start = view.Position() + (right * std::cos(a) + up * std::sin(a)) * assistRadius;
    const std::optional<engine::RaycastHit> hit = physics.Raycast(start, forward, raycastDistance, interactionLayer);
    // Each ray's first hit only: a pick-up behind a wall stays out of reach.
    if (hit && hit->object && hit->distance <= bestDistance && hit->object->CompareTag(kPickableTag)) {
      best = hit->object;
      bestDistance = hit->distance;
    }
  }
  return best;
}

void InteractionController::OnLateUpdate() {
  if (!crosshairImage) return;
  const float goal = isLookingAtTarget ? focusedScale : normalScale;
  // The part of the remaining way covered this frame. With scaleSpeed 5 and a frame of 1/60 s it
  // is about 0.083, so a crosshair at 1 heading for 1.3 goes to about 1.025. The clamp keeps a
  // frame longer than 0.2 s from overshooting the goal.
  const float share = std::clamp(engine::Time::DeltaTime() * scaleSpeed, 0.0f, 1.0f);
  engine::Transform& t = crosshairImage->GetTransform();
  t.SetLocalScale(engine::math::Lerp(t.LocalScale(), engine::Vec3(goal), share));
}

void InteractionController::DigAtRay() {
  const engine::Transform& view = GetTransform();
  // Unlike DefaultInteractionLayers this does not take out kUntargetedLayer, so being moved to
  // that layer does not by itself stop ground from being dug.
  const engine::LayerMask layers =
      engine::PhysicsWorld::DefaultRaycastLayers().Without(engine::Layers::NameToLayer(PickupSystem::kCarriedLayer));
  const std::optional<engine::RaycastHit> hit =
      engine::PhysicsWorld::Of(GetWorld()).Raycast(view.Position(), view.Forward(), raycastDistance, layers);
  if (!hit || !hit->object || !hit->object->CompareTag(kDiggableTag)) return;
  if (TerrainDigSystem* digging = TerrainDigSystem::Instance())
    digging->DigAt(hit->point);
  else
    engine::Log::Warning(engine::Str("\"", hit->object->Name(), "\" cannot be dug: the level has no terrain digging"));
}

void InteractionController::OnInteractPressed() {
  if (BuyableItem* item = currentBuyable.Get()) {
    Buy(*item);
    return;
  }
  if (IInteractable* usable = currentInteractable.Get()) {
    usable->Interact();
  } else if (engine::SceneObject* pickable = currentPickable.Get()) {
    if (PickupSystem* hand = PickupSystem::Instance())
      hand->Pickup(*pickable);
    else
      engine::Log::Warning(engine::Str("\"", pickable->Name(), "\" cannot be picked up: the level has no hand"));
  }
}

void InteractionController::Buy(BuyableItem& item) {
  MoneyController* wallet = MoneyController::Instance();
  if (!wallet) {
    engine::Log::Warning(engine::Str("\"", item.Object().Name(), "\" cannot be bought: the level has no wallet"));
    return;
  }
  // Exactly enough money will do: with 100 in the wallet a price of 100 passes and 101 is refused.
  // The balance is checked for notInstant goods too, although their price is not taken here.
  if (wallet->actualMoney < item.price) {
    wallet->ShowInsufficientBalance(Say(ScreenText::InsufficientBalance));
    return;
  }
  // Whatever cannot be handed over is not paid for.
  engine::SceneObject* bought = nullptr;
  PickupSystem* hand = PickupSystem::Instance();
  // Goods that can be picked up go into the hand, so the hand and any copy are settled before
  // money moves. Goods that can only be used leave `bought` null and are used after the payment.
  if (engine::SceneObject* shown = currentPickable.Get()) {
    if (!hand) {
      engine::Log::Warning(engine::Str("\"", shown->Name(), "\" cannot be bought: the level has no hand to take it"));
      return;
    }
    bought = ItemToHandOver(item, *shown);
    if (!bought) return;
  }

  if (!item.notInstant) wallet->UpdateMoney(-item.price);

  if (bought) {
    // Turns what was bought into an ordinary object: with its tag disabled, Offer no longer treats
    // it as goods. When a copy is sold, the displayed object keeps its own tag and goes on
    // selling.
    engine::OutlineHighlight* outline = bought->GetComponent<engine::OutlineHighlight>();
    if (outline) outline->SetEnabled(false);
    if (BuyableItem* tag = bought->GetComponent<BuyableItem>()) tag->SetEnabled(false);
    RemoveOutlineMaterials(*bought);
    // Our highlight adds its line once, when it is made: the stripped item gets its own line
    // back (switched off) so that it lights up like any pick-up when it is targeted later.
    if (outline) outline->RefreshRenderers();
    hand->Pickup(*bought);
  } else if (IInteractable* usable = currentInteractable.Get()) {
    usable->Interact();
  }
  // Forgets the targets at once, so a second press before the next OnUpdate finds nothing to buy
  // again.
  ResetAllTargets();
}

engine::SceneObject* InteractionController::ItemToHandOver(const BuyableItem& item, engine::SceneObject& shown) {
  if (item.oneTimePurchase) return &shown;
  // The copy appears where the original stands; Buy then passes it to the hand, which moves it.
  const engine::Transform& t = shown.GetTransform();
  engine::SceneObject* copy = GetWorld().Instantiate(shown, t.Position(), t.Rotation());
  if (!copy) engine::Log::Warning(engine::Str("no copy of \"", shown.Name(), "\" could be made: nothing was sold"));
  return copy;
}

// Clears the remembered targets as well as the display, so a press does nothing until an offer is
// found again.
void InteractionController::ResetAllTargets() {
  currentInteractable.Reset();
  currentPickable.Reset();
  currentBuyable.Reset();
  ResetOutlineAndUI();
}

void InteractionController::ResetOutlineAndUI() {
  SetInteractButtonShown(false);
  ShowBuyPanel(false, "");
  DisableCurrentOutline();
  isLookingAtTarget = false;
  target_.Reset();
}

void InteractionController::HandleTargetFound(engine::SceneObject& obj, bool showBuy, const std::string& priceStr) {
  isLookingAtTarget = true;
  target_ = &obj;
  EnableOutline(obj);
  SetInteractButtonShown(true);
  ShowBuyPanel(showBuy, priceStr);
}

void InteractionController::EnableOutline(engine::SceneObject& obj) {
  // The same object frame after frame keeps its outline untouched. For another one the old outline
  // goes off first, so this controller lights one object at a time. An object without a highlight
  // leaves currentOutline null and is still offered.
  if (currentOutline && &currentOutline->Object() == &obj) return;
  DisableCurrentOutline();
  currentOutline = obj.GetComponent<engine::OutlineHighlight>();
  if (currentOutline) currentOutline->SetEnabled(true);
}

void InteractionController::DisableCurrentOutline() {
  if (!currentOutline) return;
  currentOutline->SetEnabled(false);
  currentOutline.Reset();
}

void InteractionController::ShowBuyPanel(bool show, const std::string& priceStr) {
  engine::PanelGroup* panel = buyPanel.Get();
  if (!panel) return;
  const float alpha = show ? 1.0f : 0.0f;
  // Alpha, both flags and the text must all match to skip the work, so a panel changed from
  // elsewhere is put right by the next call. A missing price label counts as matching.
  const bool same = panel->alpha == alpha && panel->interactable == show && panel->blocksInput == show &&
                    (!priceText || priceText->text == priceStr);
  if (same) return;  // the layout is rebuilt only when something in it changed
  panel->Set(show);
  if (priceText) priceText->SetText(priceStr);
  engine::VerticalLayout::RebuildTree(panel->Object());
}

// Two materials become one and the first stays. The size test matters for a renderer with none,
// which resize(1) would otherwise give an empty entry.
void InteractionController::RemoveOutlineMaterials(engine::SceneObject& root) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren<engine::MeshRenderer>(renderers);
  for (engine::MeshRenderer* r : renderers)
    if (r->materials.size() > 1) r->materials.resize(1);
}

void InteractionController::SetInteractButtonShown(bool shown) {
  if (interactButton) interactButton->SetActive(shown);
}

bool InteractionController::InteractButtonShown() const { return interactButton && interactButton->ActiveSelf(); }

void InteractionController::Report(engine::ReportFields& fields) const {
  // The target can be null while isLookingAtTarget is true: that is the shovel over diggable
  // ground.
  if (const engine::SceneObject* target = Target())
    fields.Set("target", target->Name());
  else
    fields.SetNull("target");
  fields.Set("interactButtonShown", InteractButtonShown());
  fields.Set("isLookingAtTarget", isLookingAtTarget);
}

}  // namespace game
