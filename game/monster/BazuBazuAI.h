#pragma once
// The level's monster: a walking character on the navigation mesh that patrols between
// waypoints, chases whatever its sensor sees, searches where it lost sight and goes back to
// patrol. Difficulty changes how waypoints are chosen, the pace between them, the look and the
// voice; passive mode (no lives left) freezes and silences it. Its sounds live in MonsterAudio,
// the catch, the stun and the ragdoll in MonsterEncounter. No static instance: the status
// manager holds it in `bazuBazuAI`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/monster/CharacterSensor.h"
#include "game/monster/MonsterAudio.h"
#include "game/monster/MonsterEncounter.h"
#include "game/player/FootstepData.h"

namespace game {

class BazuBazuAI : public engine::Component {
 public:
  enum class AIState : int32_t { Patrol = 0, Chase = 1, Search = 2, Stunned = 3 };
  enum class AIDifficulty : int32_t { Easy = 1, Medium = 2, Hard = 3 };
  using Clips = std::vector<engine::AudioClipPtr>;

  // ---- movement
  float walkSpeed = 2, chaseSpeed = 6;
  std::vector<engine::Ref<engine::SceneObject>> patrolPoints;
  float patrolRadius = 5;    // Easy: random offset around a waypoint
  float nearPatrolRad = 12;  // Medium, Hard: waypoints this close to the player are preferred
  float hardRunChance = 0.4f;
  float waitAtWaypoint = 2, searchIdleTime = 3;
  engine::Ref<CharacterSensor> sensor;
  engine::Ref<engine::Animator> animator;  // none: the object's own; bools "isWalking", "isRunning"
  // ---- sounds
  engine::Ref<engine::AudioSource> footstepSource;
  float walkStepDelay = 0.5f, runStepDelay = 0.3f;
  std::vector<FootstepData> footstepData;
  engine::Ref<engine::AudioSource> chaseMusicSource;
  float musicFadeSpeed = 1;
  engine::Ref<engine::AudioSource> voiceSource;  // none: one is added at start
  Clips searchVoiceClips;
  engine::Vec2 searchDelayRange{6, 12};
  Clips chaseVoiceClips;
  engine::Vec2 chaseDelayRange{4, 8};
  Clips foundVoiceClips;
  // ---- the catch
  bool canDoJumpscare = true;
  float catchDistance = 1.2f;
  engine::Ref<engine::SceneObject> playerTransform;
  engine::Ref<engine::AudioSource> jumpscareAudio;  // outside the monster: its own are muted
  engine::Ref<engine::CameraShake> cameraShake;
  engine::Ref<engine::SceneObject> playerSpawnPoint;
  // ---- the stun and the ragdoll
  std::string ragdollSmokePrefab;  // template spawned on getting up; "" for none
  engine::Ref<engine::Collider> mainCollider;
  engine::Ref<engine::AudioSource> ragdollAudioSource;  // never muted by the ragdoll
  Clips faintClips;
  float stunDuration = 5;
  // ---- difficulty
  AIDifficulty difficulty = AIDifficulty::Easy;
  bool startPassive = false;
  engine::MaterialPtr horrorMaterial;
  engine::Ref<engine::MeshRenderer> targetRenderer;

  // ---- run-time state
  AIState state = AIState::Patrol, prevState = AIState::Patrol;
  engine::Ref<engine::NavAgent> agent;
  engine::Vec3 lastSeenPos{0}, startPos{0};
  engine::Quat startRot{1, 0, 0, 0};
  float stepTimer = 0, waitTimer = 0, searchTimer = 0;
  int32_t lastStep = -1, lastSearchVoice = -1, lastChaseVoice = -1, lastFaintIdx = -1;
  std::string ground;
  float searchVoiceTimer = 0, chaseVoiceTimer = 0;
  std::vector<engine::Ref<engine::AudioSource>> myAudioSources;
  float ignorePlayerTimer = 0;
  bool isPassive = false;
  engine::MaterialPtr originalMaterial;
  float defaultPitch = 1;
  bool runBetweenPoints = false;
  engine::Ref<engine::Collider> selfCollider;
  std::vector<engine::Ref<engine::RigidBody>> ragdollBodies;
  std::vector<engine::Ref<engine::Collider>> ragdollColliders;
  bool isRagdoll = false;
  engine::SequenceHandle stunCoroutine;

  // 1 or less Easy, 2 Medium, 3 or more Hard.
  void SetDifficulty(int level);
  void SetDifficulty(AIDifficulty level);
  void SetPassive(bool passive);
  void TriggerJumpscare() { encounter_.TriggerJumpscare(); }
  void Stun() { encounter_.Stun(); }
  void SetRagdoll(bool enable) { encounter_.SetRagdoll(enable); }

  void PatrolUpdate();
  void ChaseUpdate();
  void SearchUpdate();
  void StartChase(bool restartMusic);
  bool PlayerVisible() const;
  bool ReachedDest() const;
  void PickPatrolPoint();
  void ApplyDifficultySettings();
  void ResetVoiceTimers() { audio_.ResetVoiceTimers(); }

  // The sensor's visible objects of this frame (a list kept between frames).
  const std::vector<CharacterSensor::DetectedObject>& Visible() const { return visible_; }
  static const char* StateName(AIState s);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SetMoveBools(bool walking, bool running);
  bool ChooseNearPlayer(engine::Vec3& waypoint);

  MonsterAudio audio_{*this};
  MonsterEncounter encounter_{*this};
  std::vector<CharacterSensor::DetectedObject> visible_;
  std::vector<size_t> nearPoints_;
};

}  // namespace game
