/*
 * One call to Shoot carries the whole shot: it spends a bullet, plays the feedback, casts the ray
 * and then locks the gun until a delayed ResetShoot opens it again. Shoot and AddAmmo change
 * currentAmmo_, and UpdateBulletVisuals redraws the cylinder from it, so it has to run after each
 * change. The animator, sounds, particles and camera shake are optional: where one is missing it
 * is skipped and the shot still counts.
 */
#include "game/tools/RevolverGun.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/GameStatusManager.h"

namespace game {
namespace {

// The kick of one shot: strength, speed and its rise and fall in seconds.
constexpr float kShakeMagnitude = 1.5f;
constexpr float kShakeRoughness = 8.0f;
constexpr float kShakeIn = 0.05f;
constexpr float kShakeOut = 0.3f;

void RefreshAmmoDisplay() {
  if (GameStatusManager* status = GameStatusManager::Instance()) status->ReloadAmmoText();
}

}  // namespace

RevolverGun* RevolverGun::Instance() { return engine::SingleInstance<RevolverGun>::Get(); }

void RevolverGun::OnCreate() {
  if (!engine::SingleInstance<RevolverGun>::Claim(*this)) GetWorld().Destroy(Object());
}

void RevolverGun::OnStart() {
  cameraShake_ = Object().GetComponent<engine::CameraShake>();
  // A shake moves only the camera it sits beside: without one here, the view's own shakes.
  if (!cameraShake_)
    if (const engine::Camera* view = engine::Camera::Main(GetWorld()))
      cameraShake_ = view->Object().GetComponent<engine::CameraShake>();
  // Brings the cylinder in line with the starting ammunition: with six slots and kStartAmmo at 3,
  // slots 0 to 2 are shown and 3 to 5 hidden.
  UpdateBulletVisuals();
}

void RevolverGun::OnDisable() {
  // Its delayed ResetShoot stops with it: a revolver put away never stays locked.
  canShoot_ = true;
}

void RevolverGun::Play(const engine::AudioClipPtr& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void RevolverGun::Draw() {
  if (animator) animator->SetTrigger(kDrawTrigger);
  Play(drawSound);
  RefreshAmmoDisplay();
}

void RevolverGun::Shoot() {
  if (!canShoot_) return;
  // The empty click returns before the lock is set, so it starts no cool-down and can be repeated
  // at once.
  if (currentAmmo_ <= 0) {
    Play(noAmmoSound);
    return;
  }
  // The count drops first because UpdateBulletVisuals reads it; the other way round, the spent
  // bullet would stay visible.
  --currentAmmo_;
  UpdateBulletVisuals();
  RefreshAmmoDisplay();
  if (animator) animator->SetTrigger(kShootTrigger);
  Play(shootSound);
  if (cameraShake_) cameraShake_->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeIn, kShakeOut);
  if (hitParticle) hitParticle->Play();
  CastShot();
  canShoot_ = false;
  Invoke([this] { ResetShoot(); }, fireCooldown);
}

void RevolverGun::CastShot() {
  const engine::Camera* view = engine::Camera::Main(GetWorld());
  if (!view) {
    engine::Log::Warning(engine::Str("revolver \"", Object().Name(), "\" fired with no camera to aim through"));
    return;
  }
  const engine::Ray ray = view->ViewportPointToRay({0.5f, 0.5f});
  const std::optional<engine::RaycastHit> hit =
      engine::PhysicsWorld::Of(GetWorld()).Raycast(ray.origin, ray.direction, shootRange, hitLayer);
  if (!hit || !hit->object) return;
  engine::Log::Info(engine::Str("Vurulan obje: ", hit->object->Name()));
  // The monster is known only by the name of the object hit, so renaming that object, or hitting a
  // child with another name, ends the shot here without a stun.
  if (hit->object->Name() != kMonsterName) return;
  GameStatusManager* status = GameStatusManager::Instance();
  if (BazuBazuAI* monster = status ? status->bazuBazuAI.Get() : nullptr)
    monster->Stun();
  else
    engine::Log::Warning(engine::Str("\"", kMonsterName, "\" was hit, but the status manager holds no monster to stun"));
}

void RevolverGun::ResetShoot() { canShoot_ = true; }

void RevolverGun::UpdateBulletVisuals() {
  // An empty reference is skipped here but still counts as a slot in AddAmmo's capacity.
  for (size_t i = 0; i < bulletRenderers.size(); ++i)
    if (bulletRenderers[i]) bulletRenderers[i]->SetActive(static_cast<int>(i) < currentAmmo_);
}

void RevolverGun::AddAmmo(int amount) {
  const int capacity = static_cast<int>(bulletRenderers.size());
  if (currentAmmo_ >= capacity) return;
  Play(loadSound);
  // A surplus is cut off: with 5 of 6 loaded, adding 3 gives 6.
  currentAmmo_ = std::clamp(currentAmmo_ + amount, 0, capacity);
  UpdateBulletVisuals();
}

void RevolverGun::Report(engine::ReportFields& fields) const {
  fields.Set("currentAmmo", currentAmmo_);
  fields.Set("canShoot", canShoot_);
}

}  // namespace game
