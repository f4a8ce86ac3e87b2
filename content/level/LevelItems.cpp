/*
 * Defines the yard's loose items as named templates, places copies of them about the level, and
 * gives the player the means to target, carry and buy them. Templates have to be registered before
 * PlaceLevelItems asks for them by name. BuildHandAndEye needs a finished LevelHud, whose canvas
 * and controls it adds to, and a player whose camera rig is already in place. It links the
 * carrying and targeting components to their buttons both by click handlers and by input actions.
 */
#include "content/level/LevelItems.h"

#include "content/level/UiKit.h"
#include "content/meshes/ItemMeshes.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/MoneyModel.h"
#include "game/interaction/PickupSettings.h"
#include "game/interaction/PickupSystem.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// A loose item: seen, solid, falling, outlined when looked at, and held in the hand's pose.
SceneObject& Item(World& w, const char* name, const MeshPtr& mesh, const Vec3& boxSize, float mass,
                  const Vec3& holdPosition, const Vec3& holdRotation) {
  SceneObject& o = w.CreateObject(name);
  o.SetTag("Pickable");
  o.AddComponent<MeshRenderer>(mesh, Material::Make(Vec4(1)));
  o.AddComponent<BoxCollider>().size = boxSize;
  o.AddComponent<RigidBody>().mass = mass;
  o.AddComponent<OutlineHighlight>().SetEnabled(false);  // lit by the crosshair only
  // The pose is kept on the item, so each kind can sit differently in the same hand.
  auto& pose = o.AddComponent<game::PickupSettings>();
  pose.localPosition = holdPosition;
  pose.localRotation = holdRotation;
  return o;
}

}  // namespace

// Each name here must match the one given to Instantiate. The functions receive the world they
// build in, so the registration itself creates no objects.
void RegisterItemTemplates() {
  Templates::Register("Flour", [](World& w) -> SceneObject& {
    return Item(w, "Flour", meshes::FlourSack(), {0.32f, 0.42f, 0.2f}, 2.0f, {0, -0.05f, 0.1f}, {0, 20, 0});
  });
  Templates::Register("Egg", [](World& w) -> SceneObject& {
    SceneObject& o = Item(w, "Egg", meshes::Egg(), Vec3(0.09f, 0.12f, 0.09f), 0.1f, {0, 0, 0.05f}, {0, 0, 0});
    // Stretches the egg to 1.3 times its height; the width stays as it is.
    o.GetTransform().SetLocalScale({1.0f, 1.3f, 1.0f});
    return o;
  });
  Templates::Register("Wood", [](World& w) -> SceneObject& {
    // The log's length runs along y, as its box shows, so the hold pose turns it 90 degrees about
    // x to lie along the line of sight.
    return Item(w, "Wood", meshes::Log(), {0.18f, 0.6f, 0.18f}, 1.5f, {0, 0, 0.1f}, {90, 0, 0});
  });
  Templates::Register("Money", [](World& w) -> SceneObject& {
    // Money is not built by Item: it gets no rigid body, "Pickable" tag or hold pose, so it stays
    // where it is placed and is not set up for carrying.
    SceneObject& o = w.CreateObject("Money");
    o.AddComponent<MeshRenderer>(meshes::Banknotes(), Material::Make(Vec4(1)));
    o.AddComponent<BoxCollider>().size = {0.16f, 0.05f, 0.08f};
    o.AddComponent<OutlineHighlight>().SetEnabled(false);
    o.AddComponent<game::MoneyModel>();
    return o;
  });
}

void BuildHandAndEye(World& w, const LevelHud& hud, SceneObject& player) {
  Transform* controls = &hud.controls->GetTransform();
  // The crosshair and the price panel hang on the canvas, while the three buttons hang under the
  // controls panel and are hidden along with it.
  Image& crosshair = ui::Picture(w, "Crosshair", &hud.canvas->GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {36, 36}),
                                 "Crosshair", Vec4(1, 1, 1, 0.8f));
  // It sits in the middle of the screen, over the edge of the look pad, and would otherwise catch
  // touches there.
  crosshair.raycastTarget = false;
  Button& interact = ui::MakeButton(w, "InteractButton", controls, Place::At({1, 1}, {-420, -430}, {170, 170}), "",
                                    "IconInteract");
  Button& drop = ui::MakeButton(w, "DropButton", controls, Place::At({1, 1}, {-230, -500}, {150, 150}), "", "IconDrop");
  Button& use = ui::MakeButton(w, "UseButton", controls, Place::At({1, 1}, {-420, -240}, {150, 150}), "", "IconUse");
  // Placed 90 units below the centre so that the price reads just under the crosshair. It starts
  // hidden.
  PanelGroup& price = ui::Panel(w, "PricePanel", &hud.canvas->GetTransform(), Place::At({0.5f, 0.5f}, {0, 90}, {260, 70}),
                                false);
  Label& priceText = ui::Text(w, "PriceText", &price.GetTransform(), Place::Fill(), "", 38);
  priceText.style.colour = Vec4(1.0f, 0.85f, 0.3f, 1);

  // These paths must match the player's hierarchy. If a child is missing, the matching field below
  // is left as an empty Ref.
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
  // Both buttons start hidden, as the player's hands are empty at first; the carrying component
  // holds references to them.
  drop.Object().SetActive(false);
  use.Object().SetActive(false);
  // The handler captures a Ref rather than the component's address, so a click that comes after
  // the component is gone does nothing.
  Ref<game::PickupSystem> carryRef(&carry);
  drop.onClick.Add(carry, [carryRef] {
    if (carryRef) carryRef->Drop();
  });

  // The targeting ray leaves from the centre of the view: it lives on the camera.
  Transform* camera = player.GetTransform().Find("CameraPivot/PlayerCamera");
  // Without a camera the component goes on the player itself, and the ray then starts from there.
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

  // Ties the on-screen buttons to the same actions as the other inputs. The use button has no
  // click handler here, so this binding is its only link to the game.
  UiSystem& ui = UiSystem::Of(w);
  ui.BindButton(InputAction::Interact, {Ref<UiRect>(interact.Object().GetComponent<UiRect>())});
  ui.BindButton(InputAction::Drop, {Ref<UiRect>(drop.Object().GetComponent<UiRect>())});
  ui.BindButton(InputAction::Use, {Ref<UiRect>(use.Object().GetComponent<UiRect>())});
}

void PlaceLevelItems(World& w, const Vec3& yard, const Vec3& market) {
  // Places one copy, turned by `yaw` degrees about the vertical. The result is a pointer that can
  // be null, so it is tested before use, as for the sack below.
  const auto put = [&w](const char* name, const Vec3& at, float yaw = 0.0f) {
    return w.Instantiate(name, at, math::FromEuler({0, yaw, 0}));
  };
  // Flour by the crates and by the house, eggs in the chicken run, logs by the barrels.
  put("Flour", yard + Vec3(-6.4f, 0.3f, -2.0f), 20);
  put("Flour", yard + Vec3(4.0f, 0.3f, -3.0f), -35);
  put("Egg", yard + Vec3(-9.0f, 0.15f, 5.0f));
  put("Egg", yard + Vec3(-11.5f, 0.15f, 7.5f));
  // The logs start at heights 0.15, 0.35 and 0.55 and at z -1.5, -1.25 and -1.0. The step of 0.25
  // in z is wider than a log's 0.18 box, so the boxes do not start inside one another.
  for (int i = 0; i < 3; ++i) put("Wood", yard + Vec3(6.2f, 0.15f + 0.2f * static_cast<float>(i), -1.5f + 0.25f * static_cast<float>(i)), 90);
  // Money lying about: on the porch, in the yard, at the market.
  put("Money", yard + Vec3(1.5f, 0.16f, -4.0f), 30);
  put("Money", yard + Vec3(-2.0f, 0.07f, 6.0f), -70);
  put("Money", market + Vec3(3.0f, 0.1f, -2.0f), 10);
  // A sack of flour for sale on the first stall, as often as the player can pay for it.
  if (SceneObject* sack = put("Flour", market + Vec3(-5.0f, 1.22f, 5.5f))) {
    // The price is added to this one copy, not to the template, so the sacks in the yard stay free
    // to take.
    game::BuyableItem& forSale = sack->AddComponent<game::BuyableItem>();
    forSale.price = 50;
    forSale.oneTimePurchase = false;
    if (RigidBody* body = sack->GetComponent<RigidBody>()) body->SetKinematic(true);  // stays on the counter
  }
}

}  // namespace content
