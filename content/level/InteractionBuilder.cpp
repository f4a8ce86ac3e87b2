/*
 * Sets up how the player picks things up, buys and interacts: screen pieces go under the level's
 * controls, and the components that drive them go on the player and its camera. Each component
 * gets references to its button, panel or sounds as it is made, and the interact and drop buttons
 * then call back into it on a click. The same button rectangles are bound to input actions near
 * the end. The player and the controls must already exist when this runs.
 */
#include "content/level/InteractionBuilder.h"

#include "content/level/HiddenWhilePaused.h"
#include "content/level/UiKit.h"
#include "engine/anim/Animator.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/scene/Terrain.h"
#include "game/interaction/FallenItemReturn.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"
#include "game/player/PlayerController.h"

namespace content {
using namespace engine;
using ui::Place;

void BuildInteraction(LevelContext& level) {
  World& w = level.world;
  Transform* controls = level.Controls();
  SceneObject& player = level.Made<game::PlayerController>("Player").Object();
  Image& crosshair = ui::Picture(w, "Crosshair", controls, Place::At({0.5f, 0.5f}, {0, 0}, {36, 36}),
                                 "Crosshair", Vec4(1, 1, 1, 0.8f));
  // Lies over the centre of the view, so it must not take pointer hits meant for what is behind
  // it.
  crosshair.raycastTarget = false;
  crosshair.Object().AddComponent<HiddenWhilePaused>().image = Ref<Image>(&crosshair);
  Button& interact = ui::MakeButton(w, "InteractButton", controls, Place::At({1, 1}, {-420, -430}, {170, 170}), "",
                                    "IconInteract");
  Button& drop = ui::MakeButton(w, "DropButton", controls, Place::At({1, 1}, {-230, -500}, {150, 150}), "", "IconDrop");
  Button& use = ui::MakeButton(w, "UseButton", controls, Place::At({1, 1}, {-420, -240}, {150, 150}), "", "IconUse");
  PanelGroup& price = ui::Panel(w, "PricePanel", controls, Place::At({0.5f, 0.5f}, {0, 90}, {260, 70}), false);
  Label& priceText = ui::Text(w, "PriceText", &price.GetTransform(), Place::Fill(), "", 38);
  priceText.style.colour = Vec4(1.0f, 0.85f, 0.3f, 1);

  // Either path may find nothing; the matching reference below then stays empty and the build goes
  // on. Renaming these parts in the player's hierarchy breaks the link without an error.
  Transform* hold = player.GetTransform().Find("CameraPivot/PlayerCamera/HoldPoint");
  Transform* hand = player.GetTransform().Find("CameraPivot/PlayerCamera/Hand");
  AudioSource& handSound = player.AddComponent<AudioSource>();
  game::PickupSystem& carry = player.AddComponent<game::PickupSystem>();
  carry.holdPoint = hold ? Ref<SceneObject>(&hold->Object()) : Ref<SceneObject>();
  carry.holdAnim = hand ? Ref<Animator>(hand->Object().GetComponent<Animator>()) : Ref<Animator>();
  carry.audioSource = Ref<AudioSource>(&handSound);
  carry.pickupSound = SoundBank::Get("item_pickup");
  carry.dropSound = SoundBank::Get("item_drop");
  carry.dropButton = Ref<SceneObject>(&drop.Object());
  carry.useButton = Ref<SceneObject>(&use.Object());
  drop.Object().SetActive(false);
  use.Object().SetActive(false);
  // The handler keeps a Ref and tests it before the call, so a click that comes when the component
  // is gone does nothing.
  Ref<game::PickupSystem> carryRef(&carry);
  drop.onClick.Add(carry, [carryRef] {
    if (carryRef) carryRef->Drop();
  });

  // The targeting ray leaves from the centre of the view: it lives on the camera.
  Transform* camera = player.GetTransform().Find("CameraPivot/PlayerCamera");
  // With no camera at that path the component goes on the player itself, so the wiring below still
  // has a target.
  game::InteractionController& eye = (camera ? camera->Object() : player).AddComponent<game::InteractionController>();
  eye.interactButton = Ref<SceneObject>(&interact.Object());
  eye.crosshairImage = Ref<UiRect>(crosshair.Object().GetComponent<UiRect>());
  eye.buyPanel = Ref<PanelGroup>(&price);
  eye.priceText = Ref<Label>(&priceText);
  interact.Object().SetActive(false);
  Ref<game::InteractionController> eyeRef(&eye);
  interact.onClick.Add(eye, [eyeRef] {
    if (eyeRef) eyeRef->OnInteractPressed();
  });

  // The use button gets no click handler here, so this binding is its only tie to input in this
  // function.
  UiSystem& ui = UiSystem::Of(w);
  ui.BindButton(InputAction::Interact, {Ref<UiRect>(interact.Object().GetComponent<UiRect>())});
  ui.BindButton(InputAction::Drop, {Ref<UiRect>(drop.Object().GetComponent<UiRect>())});
  ui.BindButton(InputAction::Use, {Ref<UiRect>(use.Object().GetComponent<UiRect>())});

  // Loose things that fell through the ground come back onto it.
  if (level.terrain)
    w.CreateObject("FallenItemReturn").AddComponent<game::FallenItemReturn>().terrain =
        Ref<Terrain>(level.terrain->GetComponent<Terrain>());
}

}  // namespace content
