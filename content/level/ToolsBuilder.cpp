/*
 * Puts the tools into the level and wires them to the systems that run them. Shovel and revolver
 * are loose items with an animated child; the ammunition panel is handed to the status manager,
 * and the detector is added to the player as a component with a panel of its own. BuildTools runs
 * these steps and then tells the hand which items can be used. The player, the status manager and
 * the treasure are looked up here, not made, so they must already exist.
 */
#include "content/level/ToolsBuilder.h"

#include "content/level/ItemsBuilder.h"
#include "content/level/Solids.h"
#include "content/level/ToolMotions.h"
#include "content/level/UiKit.h"
#include "content/meshes/Surfaces.h"
#include "content/meshes/ToolMeshes.h"
#include "content/meshes/ToolModels.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Layers.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/PickupSystem.h"
#include "game/language/ScreenTexts.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"
#include "game/tools/BulletModel.h"
#include "game/tools/MetalDedektorController.h"
#include "game/tools/RevolverGun.h"
#include "game/tools/ShovelController.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// A tool whose look moves in the hand: the item holds the physics, its child `lookName` the mesh
// and the animator.
SceneObject& AnimatedTool(World& w, const char* name, const char* lookName, MeshPtr mesh, const Vec3& box, const Vec3& holdAt,
                          const Vec3& holdTurn, float holdScale, std::shared_ptr<const AnimatorController> motion) {
  // No mesh goes to the item itself. The clips write the local position and rotation of the
  // animator's object, and on the item they would overwrite the place where it lies or is held; on
  // the child they only add to it.
  SceneObject& item = LooseItem(w, name, nullptr, box, 1.5f, holdAt, holdTurn, Vec3(holdScale));
  // Lifts the box by half its height, so that it stands on the item's origin.
  item.GetComponent<BoxCollider>()->SetCentre({0, box.y * 0.5f, 0});
  SceneObject& look = w.CreateObject(lookName, &item.GetTransform());
  look.AddComponent<MeshRenderer>(std::move(mesh), Material::Make(Vec4(1)));
  look.AddComponent<Animator>(std::move(motion));
  if (RigidBody* body = item.GetComponent<RigidBody>()) body->SetKinematic(true);  // waits where it was put
  return item;
}

void BuildShovel(LevelContext& level) {
  World& w = level.world;
  const LevelPlace& spot = LevelMap::Get("ShovelSpot");
  // Leaning on the shed's back wall, blade on the ground.
  SceneObject& shovel = AnimatedTool(w, game::PickupSystem::kShovelPrefix, "Blade", meshes::Shovel(), {0.25f, 1.15f, 0.12f},
                                     {0, -0.12f, 0.45f}, {-72, 0, 0}, 0.6f, ShovelMotion());
  // The pitch of -14 degrees makes it lean, and the half turn sets it facing opposite to the
  // spot's yaw.
  shovel.GetTransform().SetPositionAndRotation(level.Ground(spot.at) + Vec3(0, 0.02f, 0), math::FromEuler({-14, spot.yaw + 180, 0}));
  auto& tool = shovel.AddComponent<game::ShovelController>();
  // AnimatedTool has just made this child, so Find is used without a check; the name here must
  // stay the same as the one passed above.
  SceneObject& blade = shovel.GetTransform().Find("Blade")->Object();
  tool.animator = Ref<Animator>(blade.GetComponent<Animator>());
  tool.audioSource = Ref<AudioSource>(&shovel.AddComponent<AudioSource>());
  tool.digSound = SoundBank::Get("shovel_dig");
  tool.emptyDigSound = SoundBank::Get("shovel_swing");
  ParticleEffect& dust = blade.AddComponent<ParticleEffect>(ParticleEffect::Kind::Dust);
  dust.burstCount = 25;
  dust.duration = 0.4f;
  dust.startColour = Vec4(0.45f, 0.35f, 0.25f, 0.9f);
  // Same earth tone with zero alpha, so the dust fades out as it ages.
  dust.endColour = Vec4(0.4f, 0.32f, 0.22f, 0);
  tool.digParticles = Ref<ParticleEffect>(&dust);
}

void BuildRevolver(LevelContext& level) {
  World& w = level.world;
  const Vec3 crate = level.Ground("RevolverCrate");
  // A 0.6 cube centred 0.3 above the ground has its top at 0.6; the revolver is put at 0.62, just
  // above it.
  SolidBox(w, "RevolverCrate", crate + Vec3(0, 0.3f, 0), Vec3(0.6f), Vec4(0.5f, 0.36f, 0.2f, 1), kGroundWood, 20);
  SceneObject& revolver = AnimatedTool(w, game::PickupSystem::kRevolverPrefix, "Gun", meshes::Revolver(), {0.06f, 0.22f, 0.32f},
                                       {0.06f, -0.02f, 0.02f}, {0, 10, 0}, 1.0f, RevolverMotion());
  // On its side on the crate; the collider holds the object's origin, where the crosshair looks.
  revolver.GetTransform().SetPositionAndRotation(crate + Vec3(0, 0.62f, 0), math::FromEuler({0, 0, 90}));
  // AnimatedTool centred the box at 0.11, which left the origin on its lower face. At 0.06 the box
  // runs from -0.05 to 0.17 in y and from -0.13 to 0.19 in z, so the origin is well inside. This
  // has to come after AnimatedTool, which sets the centre too.
  revolver.GetComponent<BoxCollider>()->SetCentre({0, 0.06f, 0.03f});
  SceneObject& gun = revolver.GetTransform().Find("Gun")->Object();
  const meshes::RevolverParts parts = meshes::AddRevolverParts(w, &gun.GetTransform());
  // Unlike the shovel's controller, which sits on the item, this one sits on the child, beside the
  // animator and the sound source it uses.
  auto& shooter = gun.AddComponent<game::RevolverGun>();
  for (SceneObject* bullet : parts.bullets) shooter.bulletRenderers.emplace_back(bullet);
  shooter.animator = Ref<Animator>(gun.GetComponent<Animator>());
  // Everything can be hit except what is carried and the player, since both are right beside the
  // gun when it fires.
  shooter.hitLayer = LayerMask::All().Without(Layers::NameToLayer(game::PickupSystem::kCarriedLayer)).Without(Layers::NameToLayer("Player"));
  shooter.audioSource = Ref<AudioSource>(&gun.AddComponent<AudioSource>());
  shooter.drawSound = SoundBank::Get("revolver_draw");
  shooter.shootSound = SoundBank::Get("revolver_shot");
  shooter.noAmmoSound = SoundBank::Get("revolver_dry_click");
  shooter.loadSound = SoundBank::Get("revolver_load");
  ParticleEffect& flash = parts.muzzle->AddComponent<ParticleEffect>(ParticleEffect::Kind::Fire);
  flash.burstCount = 14;
  flash.duration = 0.08f;
  // Short and small: at 1.5 a second for 0.12 s, a particle gets only about 0.18 from the muzzle.
  flash.startLifetime = {0.05f, 0.12f};
  flash.startSize = {0.04f, 0.09f};
  flash.startSpeed = {0.5f, 1.5f};
  parts.muzzle->GetTransform().SetLocalEulerAngles({90, 0, 0});  // the cone of the flash along the barrel
  // The effect given here is the flash at the muzzle, whatever the field's name suggests; it does
  // not sit where the shot lands.
  shooter.hitParticle = Ref<ParticleEffect>(&flash);
}

// Tins of bullets on the counters of the second and third stalls; each sells one bullet a time.
void BuildAmmoBoxes(LevelContext& level) {
  for (const char* stall : {"MarketStall2", "MarketStall3"}) {
    const LevelPlace& p = LevelMap::Get(stall);
    SceneObject& box = level.world.CreateObject("AmmoBox");
    box.GetTransform().SetPositionAndRotation(level.Ground(p.at) + Vec3(0.5f, 1.2f, 0), math::FromEuler({0, p.yaw, 0}));
    box.AddComponent<MeshRenderer>(meshes::AmmoBox(), Material::Make(Vec4(1)));
    BoxCollider& c = box.AddComponent<BoxCollider>();
    c.SetSize({0.22f, 0.17f, 0.16f});
    // Half of the 0.17 height, so the collider stands on the counter with the tin.
    c.SetCentre({0, 0.085f, 0});
    box.AddComponent<OutlineHighlight>().SetEnabled(false);
    auto& price = box.AddComponent<game::BuyableItem>();
    price.price = kAmmoPrice;
    // The tin stays on sale after a purchase, so the player can come back for more bullets.
    price.oneTimePurchase = false;
    price.notInstant = true;  // the box charges per bullet it sells
    box.AddComponent<game::BulletModel>();
  }
}

// The bullets left, top left under the lives while the revolver is in hand.
void BuildAmmoPanel(LevelContext& level) {
  World& w = level.world;
  auto& status = level.Made<game::GameStatusManager>("GameStatus");
  SceneObject& panel = ui::Rect(w, "AmmoPanel", level.Controls(), Place::At({0, 0}, {150, 175}, {220, 80}));
  ui::Picture(w, "AmmoIcon", &panel.GetTransform(), Place::At({0, 0.5f}, {40, 0}, {60, 60}), "IconBullet",
              Vec4(0.95f, 0.75f, 0.3f, 1))
      .raycastTarget = false;
  Label& count = ui::Text(w, "AmmoText", &panel.GetTransform(), Place::At({0, 0.5f}, {140, 0}, {140, 70}), "3/5", 52);
  count.style.fontStyle = FontStyle::Bold;
  status.ammoPanel = Ref<SceneObject>(&panel);
  status.ammoText = Ref<Label>(&count);
  // Hidden last, once the status manager holds both the panel and its text; it reaches them
  // through these references while the panel is off.
  panel.SetActive(false);
}

// The detector's panel, top left: its name and the signal's bars; it beeps from the player.
void BuildDetector(LevelContext& level) {
  World& w = level.world;
  game::PlayerController& player = level.Made<game::PlayerController>("Player");
  PanelGroup& panel = ui::Panel(w, "DetectorPanel", level.Controls(), Place::At({0, 0}, {190, 290}, {300, 150}), false);
  ui::Text(w, "DetectorTitle", &panel.GetTransform(), Place::At({0.5f, 0}, {0, 28}, {280, 44}),
           game::Say(game::ScreenText::DetectorTitle), 30);
  Image& bars = ui::Picture(w, "DetectorSignal", &panel.GetTransform(), Place::At({0.5f, 0.6f}, {0, 0}, {96, 96}),
                            "Signal0", Vec4(0.45f, 1.0f, 0.5f, 1));
  bars.raycastTarget = false;
  auto& detector = player.Object().AddComponent<game::MetalDedektorController>();
  detector.canvasGroup = Ref<PanelGroup>(&panel);
  detector.indicatorImage = Ref<Image>(&bars);
  // The sprites are listed from Signal0 up to Signal3, and the picture above starts on the first
  // of them; keep the two in step.
  detector.indicatorSprites = {"Signal0", "Signal1", "Signal2", "Signal3"};
  // A source of its own on the player, so the beeps have their own settings and move along with
  // the player.
  AudioSource& beeps = player.Object().AddComponent<AudioSource>();
  detector.beepSource = Ref<AudioSource>(&beeps);
  detector.beepClip = SoundBank::Get("detector_beep");
  detector.openClip = SoundBank::Get("detector_on");
  detector.treasureFoundClip = SoundBank::Get("detector_found");
  detector.playerTransform = Ref<SceneObject>(&player.Object());
  // Found by the name that BuildTreasure gives the object, so the treasure has to be built before
  // the tools, and renaming it there means changing it here.
  detector.treasureTransform = Ref<SceneObject>(level.world.Find("Treasure"));
}

}  // namespace

void BuildTools(LevelContext& level) {
  BuildShovel(level);
  BuildRevolver(level);
  BuildAmmoBoxes(level);
  BuildAmmoPanel(level);
  BuildDetector(level);
  // The use button shows for the tools that are used, not only held, and uses them.
  auto& hand = level.Made<game::PickupSystem>("Player");
  // The same prefixes name the items in BuildShovel and BuildRevolver, so the hand's list and the
  // objects cannot drift apart.
  hand.usableObjectNames = {game::PickupSystem::kShovelPrefix, game::PickupSystem::kRevolverPrefix};
  // A hand without a use button, or one whose object has no Button, simply gets no click handler.
  if (Button* use = hand.useButton ? hand.useButton->GetComponent<Button>() : nullptr)
    use->onClick.Add(hand, [ref = Ref<game::PickupSystem>(&hand)] {
      // The handler keeps a Ref and tests it, so a press does nothing once the hand is gone.
      if (ref) ref->OnUseButtonPressed();
    });
}

}  // namespace content
