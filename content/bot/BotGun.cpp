/*
 * Aims and fires the bot's revolver through the same hands that walk and look, and credits a
 * knockdown to the shot behind it. Fight runs its checks afresh on each call: it declines unless a
 * loaded revolver is held and the chest is in clear view, then turns, then taps the use button.
 * That tap stamps shotAt_, which Stunned compares with the clock when it finds the monster in
 * ragdoll.
 */
#include "content/bot/BotGun.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/interaction/PickupSystem.h"
#include "game/monster/BazuBazuAI.h"
#include "game/tools/RevolverGun.h"

namespace content {
using namespace engine;

namespace {

constexpr float kChestHeight = 1.3f;     // metres above its feet: the middle of its body
constexpr double kShotLands = 1.0;       // seconds within which a fall is the shot's doing

bool HoldingTheRevolver() {
  const game::PickupSystem* hand = game::PickupSystem::Instance();
  const SceneObject* held = hand ? hand->GetCarriedObject() : nullptr;
  // A prefix match: rfind from position 0 can only succeed at the very start of the name, so
  // whatever follows the prefix doesn't matter.
  return held && held->Name().rfind(game::PickupSystem::kRevolverPrefix, 0) == 0;
}

// What a ray from `from` towards `to` meets first, the player and the hand's layer looked past.
const SceneObject* FirstHit(World& w, const Vec3& from, const Vec3& to) {
  const LayerMask solid = PhysicsWorld::DefaultRaycastLayers()
                              .Without(Layers::NameToLayer("Player"))
                              .Without(Layers::NameToLayer(game::PickupSystem::kCarriedLayer));
  const Vec3 d = to - from;
  const float length = glm::length(d);
  // Too short to divide by. The null result matches no monster, so Fight holds back.
  if (length < 1e-3f) return nullptr;
  // Cast one metre past the point, so a chest 10 m away gets an 11 m ray.
  const auto hit = PhysicsWorld::Of(w).Raycast(from, d / length, length + 1.0f, solid);
  return hit ? hit->object : nullptr;
}

}  // namespace

bool BotGun::Fight(BotBody& body, const game::BazuBazuAI& monster) {
  const game::RevolverGun* gun = game::RevolverGun::Instance();
  if (!gun || gun->GetCurrentAmmo() <= 0 || !HoldingTheRevolver() || monster.isRagdoll) return false;
  World& w = body.World();
  const Vec3 chest = monster.GetTransform().Position() + Vec3(0, kChestHeight, 0);
  if (glm::distance(chest, body.Eye()) > kRange || FirstHit(w, body.Eye(), chest) != &monster.Object()) return false;
  body.StandStill();
  // The result is ignored because the ray below decides. One call drags at most 10 degrees per
  // axis, so a monster 45 degrees aside takes about five.
  body.LookAt(chest, 1.0f);
  // Fires once the crosshair rests on it, when the gun is ready again.
  const Camera* view = Camera::Main(w);
  // True without a shot keeps the bot standing and aiming. While a finger is still down Tap would
  // do nothing, yet shotAt_ would be renewed.
  if (!view || !gun->CanShoot() || body.Hands().Tapping()) return true;
  const Ray ray = view->ViewportPointToRay({0.5f, 0.5f});
  if (FirstHit(w, ray.origin, ray.origin + ray.direction * kRange) != &monster.Object()) return true;
  SceneObject* use = w.Find("UseButton");
  if (!use) return true;
  body.Hands().Tap(*use->GetComponent<UiRect>());
  shotAt_ = Time::GameTime();
  return true;
}

bool BotGun::Stunned(const game::BazuBazuAI& monster) {
  // A tap at 41.5 s claims a fall seen at 42.0 s, but not one first seen at 42.6 s.
  if (!monster.isRagdoll || Time::GameTime() - shotAt_ > kShotLands) return false;
  // Pushed far into the past, so the same fall is not counted again next frame.
  shotAt_ = -1e9;
  ++stuns_;
  char line[64];
  std::snprintf(line, sizeof line, "bot: stunned the monster at %.1f s", Time::GameTime());
  Log::Info(line);
  return true;
}

}  // namespace content
