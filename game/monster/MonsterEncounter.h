#pragma once
// What happens when the monster and the player meet: the jumpscare of a catch (the player
// locked, dropping what they hold, the camera snapped to the monster, shake and blood, a life
// lost and both put back at their starting points), the revolver's stun with its notice, and
// the switch between the animated body and the physics ragdoll. A part of BazuBazuAI; its
// sequences belong to the monster's component.
#include <string>

#include "engine/scene/Sequence.h"

namespace engine {
class SceneObject;
}

namespace game {

class BazuBazuAI;

class MonsterEncounter {
 public:
  explicit MonsterEncounter(BazuBazuAI& ai) : ai_(ai) {}
  MonsterEncounter(const MonsterEncounter&) = delete;
  MonsterEncounter& operator=(const MonsterEncounter&) = delete;

  static constexpr float kRespawnDelay = 1.5f;
  static constexpr float kShakeAt = 0.6f;       // seconds into the respawn delay
  static constexpr float kUnlockAfter = 0.5f;   // seconds after the respawn
  static constexpr float kIgnoreAfterRespawn = 5.0f;
  static constexpr float kCameraSnapTime = 0.1f;
  static constexpr float kLookHeight = 1.7f;    // where on the monster the camera looks
  static constexpr float kInfoSeconds = 2.0f;
  static constexpr float kSmokeFallbackLife = 5.0f;
  // The jumpscare's shake: magnitude, roughness, fade in and fade out seconds.
  static constexpr float kShakeMagnitude = 4, kShakeRoughness = 4, kShakeFadeIn = 0.1f, kShakeFadeOut = 1;

  void TriggerJumpscare();
  void Stun();
  void SetRagdoll(bool enable);

  engine::Sequence SmoothCameraLook(engine::SceneObject& camera);
  engine::Sequence RespawnAfterDelay(float sec);
  engine::Sequence StunRoutine();

  // "5 seconds", "2 minutes": the stun's length as the notice says it.
  static std::string DurationText(float seconds);
  static std::string StunMessage(float seconds);

 private:
  void ResetMonster();
  void ResetPlayer();
  void SpawnSmoke();
  void SetRagdollPhysics(bool enable);
  void SetOwnSoundsMuted(bool muted, bool exceptFaint);

  BazuBazuAI& ai_;
};

}  // namespace game
