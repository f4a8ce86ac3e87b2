#pragma once
// The player's revolver, one per level (Instance; a later one removes its own object), on the
// carried "Revolver" or one of its children. Taken in hand it is drawn; the use button fires a
// shot through the centre of the view that stuns the monster when it hits the object named
// "BazuBazu". A shot takes a bullet and starts a cool-down. The cylinder shows one bullet object
// per bullet loaded; their number is the capacity (ammunition boxes add bullets, BulletModel).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class Animator;
class AudioSource;
class CameraShake;
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace game {

class RevolverGun : public engine::Component {
 public:
  static constexpr const char* kMonsterName = "BazuBazu";
  static constexpr const char* kDrawTrigger = "draw";
  static constexpr const char* kShootTrigger = "shoot";
  static constexpr int kStartAmmo = 3;

  // The level's revolver; null when none exists.
  static RevolverGun* Instance();

  float fireCooldown = 0.5f;  // seconds after a shot before the next
  float shootRange = 50;      // metres
  engine::LayerMask hitLayer = engine::LayerMask::None();
  std::vector<engine::Ref<engine::SceneObject>> bulletRenderers;  // one per slot of the cylinder
  engine::Ref<engine::Animator> animator;                         // triggers "draw" and "shoot"
  engine::Ref<engine::ParticleEffect> hitParticle;                // played with every shot
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr drawSound;
  engine::AudioClipPtr shootSound;
  engine::AudioClipPtr noAmmoSound;
  engine::AudioClipPtr loadSound;

  // Taken in hand: the "draw" animation and sound, and the ammunition display.
  void Draw();
  // Fires when ready and loaded; an empty gun only clicks.
  void Shoot();
  void ResetShoot();
  void UpdateBulletVisuals();
  int GetCurrentAmmo() const { return currentAmmo_; }
  // Adds bullets up to the capacity; a full cylinder takes none.
  void AddAmmo(int amount);
  bool CanShoot() const { return canShoot_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void Play(const engine::AudioClipPtr& clip);
  // The ray through the centre of the main camera's view: the monster is stunned when it is hit.
  void CastShot();

  int currentAmmo_ = kStartAmmo;
  engine::Ref<engine::CameraShake> cameraShake_;
  bool canShoot_ = true;
};

}  // namespace game
