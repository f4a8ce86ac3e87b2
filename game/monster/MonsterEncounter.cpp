/*
 * Plays out a catch or a stun on the state of the monster it holds by reference. A catch freezes
 * both sides at once, then leaves the rest to two sequences: a short camera turn, and a timed one
 * that shakes the view, takes a life, puts both back and unlocks the controls. A stun goes through
 * SetRagdoll, and a sequence undoes it after stunDuration. The respawn goes through SetRagdoll
 * too, so a catch also ends a ragdoll. Parts that are not set are skipped, several of them with a
 * warning.
 */
#include "game/monster/MonsterEncounter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenTransition.h"
#include "engine/scene/World.h"
#include "game/economy/InfoPanelController.h"
#include "game/interaction/PickupSystem.h"
#include "game/language/ScreenTexts.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"

namespace game {
using namespace engine;

namespace {
// Equal within a millionth of the larger magnitude (or a few of the smallest floats near 0).
bool Approximately(float a, float b) {
  // The first bound scales with the values themselves, so against 0 it is far below the other
  // value, and only 0 or a few of the smallest floats pass.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * FLT_TRUE_MIN);
}

void Warn(const BazuBazuAI& ai, const char* what) { Log::Warning(Str("BazuBazuAI '", ai.Object().Name(), "': ", what)); }
}  // namespace

// ---------------------------------------------------------------- the catch

void MonsterEncounter::TriggerJumpscare() {
  if (ai_.isPassive) return;
  PlayerController* player = PlayerController::Instance();
  // The lock outlives this call: RespawnAfterDelay releases it at its very end, so that sequence
  // has to run to completion.
  if (player) player->LockControls();
  if (ai_.agent) {
    ai_.agent->SetStopped(true);
    ai_.agent->ResetPath();
  }
  if (ai_.animator) {
    ai_.animator->SetBool("isRunning", false);
    ai_.animator->SetBool("isWalking", false);
    ai_.animator->SetTrigger("hit");
  }
  if (PickupSystem* hand = PickupSystem::Instance())
    hand->ForceDrop();
  else
    Warn(ai_, "no carry system in the level; nothing is dropped at the catch");
  if (player)
    player->IncreaseFOV();
  else
    Warn(ai_, "no player controller in the level; the catch cannot reach the player");

  if (ai_.playerTransform) {
    // Height is dropped so that the monster turns without tilting. Closer than 1e-5 units there is
    // no usable direction, and it keeps its facing.
    Vec3 toPlayer = ai_.playerTransform->GetTransform().Position() - ai_.GetTransform().Position();
    toPlayer.y = 0;
    if (glm::dot(toPlayer, toPlayer) >= 1e-10f) ai_.GetTransform().SetRotation(math::LookRotation(toPlayer, math::kUp));
  }
  SetOwnSoundsMuted(true, false);
  if (ai_.voiceSource) ai_.voiceSource->Stop();
  if (ai_.jumpscareAudio) ai_.jumpscareAudio->Play();
  if (player && player->cameraTransform) ai_.StartSequence(SmoothCameraLook(*player->cameraTransform));

  // Stays false until ResetMonster sets it again.
  ai_.canDoJumpscare = false;
  ai_.state = BazuBazuAI::AIState::Stunned;
  ai_.StartSequence(RespawnAfterDelay(kRespawnDelay));
}

Sequence MonsterEncounter::SmoothCameraLook(SceneObject& cameraObject) {
  const Ref<SceneObject> camera(&cameraObject);
  // Both ends of the turn are fixed before the loop, so the path does not depend on the frame
  // rate.
  const Quat from = camera->GetTransform().Rotation();
  const Vec3 target = ai_.GetTransform().Position() + math::kUp * kLookHeight;
  const Vec3 offset = target - camera->GetTransform().Position();
  const float length = glm::length(offset);
  const Vec3 direction = length > 0.00001f ? offset / length : Vec3(0);
  const Quat to = math::LookRotation(direction, math::kUp);
  float elapsed = 0;
  while (elapsed < kCameraSnapTime && camera) {
    elapsed += Time::DeltaTime();
    // The cap makes the last step land exactly on the target: 0.09 s plus a 0.02 s frame would
    // give 1.1, which becomes 1.
    camera->GetTransform().SetRotation(math::Slerp(from, to, std::min(elapsed / kCameraSnapTime, 1.0f)));
    co_await NextFrame();
  }
}

Sequence MonsterEncounter::RespawnAfterDelay(float sec) {
  co_await Wait(kShakeAt);
  if (ai_.cameraShake)
    ai_.cameraShake->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
  else
    Warn(ai_, "no camera shake set; the catch does not shake the view");
  if (PlayerController* player = PlayerController::Instance()) player->ScreenBlood();
  co_await Wait(sec - kShakeAt);

  ResetMonster();
  if (GameStatusManager* status = GameStatusManager::Instance())
    status->LoseLife();
  else
    Warn(ai_, "no status manager in the level; the catch costs no life");
  // Looked up anew after each wait, since the player may have changed while the sequence slept.
  if (PlayerController* player = PlayerController::Instance()) {
    if (player->transitionEffect) player->transitionEffect->Hide();
    player->ResetFOV();
  }
  ResetPlayer();
  co_await Wait(kUnlockAfter);
  if (PlayerController* player = PlayerController::Instance()) player->UnlockControls();
}

void MonsterEncounter::ResetMonster() {
  // Comes before the warp: it switches the agent back on, and the smoke of a ragdoll that ends
  // here appears where the body lay.
  SetRagdoll(false);
  if (ai_.agent) ai_.agent->Warp(ai_.startPos);
  ai_.GetTransform().SetRotation(ai_.startRot);
  if (ai_.agent) {
    ai_.agent->ResetPath();
    ai_.agent->SetStopped(false);
  }
  // Needed besides SetRagdoll, which returns early for a monster that was not a ragdoll and
  // otherwise leaves the faint source as it was; the catch muted that one too.
  SetOwnSoundsMuted(false, false);
  ai_.ignorePlayerTimer = kIgnoreAfterRespawn;
  ai_.state = BazuBazuAI::AIState::Patrol;
  ai_.lastSeenPos = Vec3(0);
  ai_.canDoJumpscare = true;
  // Follows the warp and ResetPath, so the new patrol begins from the start position and its path
  // is not wiped.
  ai_.PickPatrolPoint();
  ai_.ResetVoiceTimers();
}

void MonsterEncounter::ResetPlayer() {
  PlayerController* player = PlayerController::Instance();
  if (!ai_.playerSpawnPoint) {
    Warn(ai_, "no player spawn point set; the player stays where they were caught");
  } else if (ai_.playerTransform) {
    SceneObject& body = *ai_.playerTransform;
    const Transform& spawn = ai_.playerSpawnPoint->GetTransform();
    CharacterMover* mover = body.GetComponent<CharacterMover>();
    // The mover is off while the body is teleported, and the velocity is cleared below so that
    // motion from before the catch does not carry on at the spawn point.
    if (mover) mover->SetEnabled(false);
    body.GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    if (mover) mover->SetEnabled(true);
    if (RigidBody* rb = body.GetComponent<RigidBody>()) rb->SetVelocity(Vec3(0));
    if (player && player->cameraTransform) player->cameraTransform->GetTransform().SetRotation(spawn.Rotation());
  }
  if (player) player->ResetRotation();
}

// ---------------------------------------------------------------- the stun

std::string MonsterEncounter::DurationText(float seconds) {
  // 120 leaves no remainder and reads as 2 minutes; 90 leaves 30 and stays 90 seconds. The lower
  // bound keeps 0, which also has no remainder, in seconds.
  const bool wholeMinutes = seconds >= 60.0f && Approximately(std::fmod(seconds, 60.0f), 0.0f);
  // Whole numbers, halves away from zero.
  const long long shown = std::llround(wholeMinutes ? seconds / 60.0f : seconds);
  return Say(wholeMinutes ? ScreenText::StunMinutes : ScreenText::StunSeconds, {std::to_string(shown)});
}

std::string MonsterEncounter::StunMessage(float seconds) {
  return Say(ScreenText::StunNotice, {DurationText(seconds)});
}

void MonsterEncounter::Stun() {
  SetRagdoll(true);
  if (ai_.selfCollider) ai_.selfCollider->SetEnabled(false);
  if (InfoPanelController* info = InfoPanelController::Instance())
    info->ShowInfo(StunMessage(ai_.stunDuration), kInfoSeconds);
  else
    Warn(ai_, "no information panel in the level; the stun is not announced");
  // A second stun restarts the clock: with a duration of 5 s, a hit 3 s in wakes the monster 8 s
  // after the first. SetRagdoll has then returned early, so no second faint sound plays.
  ai_.stunCoroutine.Stop();
  ai_.stunCoroutine = ai_.StartSequence(StunRoutine());
}

Sequence MonsterEncounter::StunRoutine() {
  co_await Wait(ai_.stunDuration);
  SetRagdoll(false);
  if (ai_.selfCollider) ai_.selfCollider->SetEnabled(true);
  // Leaves no handle to a finished sequence for the next Stun to stop.
  ai_.stunCoroutine = SequenceHandle();
}

// ---------------------------------------------------------------- the ragdoll

void MonsterEncounter::SetRagdoll(bool enable) {
  // Repeated calls do nothing, so the faint sound and the smoke belong to real changes only.
  if (enable == ai_.isRagdoll) return;
  ai_.isRagdoll = enable;
  if (ai_.animator) ai_.animator->SetEnabled(!enable);
  if (ai_.agent) ai_.agent->SetEnabled(!enable);
  if (ai_.mainCollider) ai_.mainCollider->SetEnabled(!enable);
  if (enable && ai_.agent && ai_.agent->IsOnNavMesh()) ai_.agent->ResetPath();
  SetRagdollPhysics(enable);
  if (enable && ai_.ragdollAudioSource && !ai_.faintClips.empty()) {
    const int32_t index = MonsterAudio::PickAvoiding(static_cast<int32_t>(ai_.faintClips.size()), ai_.lastFaintIdx);
    ai_.lastFaintIdx = index;
    ai_.ragdollAudioSource->PlayOneShot(ai_.faintClips[static_cast<size_t>(index)]);
  }
  // The faint source is spared, or the clip just started would be silenced with the rest.
  SetOwnSoundsMuted(enable, true);
  if (!enable) SpawnSmoke();
}

void MonsterEncounter::SetRagdollPhysics(bool enable) {
  for (const Ref<RigidBody>& body : ai_.ragdollBodies) {
    if (!body) continue;
    if (!enable) {  // still dynamic here, so the velocities take
      body->SetVelocity(Vec3(0));
      body->SetAngularVelocity(Vec3(0));
    }
    body->SetKinematic(!enable);
  }
  for (const Ref<Collider>& collider : ai_.ragdollColliders)
    if (collider && collider != ai_.mainCollider) collider->SetEnabled(enable);
}

void MonsterEncounter::SetOwnSoundsMuted(bool muted, bool exceptFaint) {
  for (const Ref<AudioSource>& source : ai_.myAudioSources)
    if (source && !(exceptFaint && source == ai_.ragdollAudioSource)) source->mute = muted;
}

void MonsterEncounter::SpawnSmoke() {
  if (ai_.ragdollSmokePrefab.empty()) return;
  World& world = ai_.GetWorld();
  SceneObject* smoke = world.Instantiate(ai_.ragdollSmokePrefab, ai_.GetTransform().Position(), math::Identity());
  if (!smoke) return;  // the world has named the unknown template
  const ParticleEffect* effect = smoke->GetComponent<ParticleEffect>();
  // A particle born at the very end of the emission still lives out its time: a duration of 2 s
  // and a longest lifetime of 1.5 s give 3.5 s.
  world.Destroy(*smoke, effect ? effect->duration + effect->startLifetime.max : kSmokeFallbackLife);
}

}  // namespace game
