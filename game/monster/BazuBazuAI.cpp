/*
 * Steps the monster's state machine once a frame. OnUpdate copies the sensor's visible list into
 * visible_, lets the current state's method steer the agent and perhaps switch state, then runs
 * audio_, which reads the state just set. Sight leads from Patrol or Search to Chase, losing it
 * leads to Search, and a search that idles long enough returns to Patrol. OnStart has to come
 * first, as it records the agent, the sound sources and the original look and pitch.
 */
#include "game/monster/BazuBazuAI.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/World.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"

namespace game {
using namespace engine;

namespace {
// Share of picks that go to a waypoint near the player, if there is one; the rest draw from the
// whole list. With 8 points, 2 of them near, each near one comes up at 0.75 / 2 + 0.25 / 8, about
// 41%.
constexpr float kNearChoiceChance = 0.75f;
constexpr float kMeshSearchDistance = 2.0f;
constexpr float kHardVoicePitch = 0.8f;

template <typename T>
void GatherInChildren(const SceneObject& root, std::vector<Ref<T>>& out) {
  std::vector<T*> found;
  root.GetComponentsInChildren<T>(found, true);
  out.assign(found.begin(), found.end());
}
}  // namespace

void BazuBazuAI::OnStart() {
  SceneObject& self = Object();
  agent = Ref<NavAgent>(self.GetComponent<NavAgent>());
  if (!agent) Log::Warning(Str("BazuBazuAI: '", self.Name(), "' has no navigation agent; it will not move"));
  if (!animator) animator = Ref<Animator>(self.GetComponent<Animator>());
  if (!animator) Log::Warning(Str("BazuBazuAI: '", self.Name(), "' has no animation controller"));
  if (!voiceSource) voiceSource = Ref<AudioSource>(&self.AddComponent<AudioSource>());
  // Recorded before ApplyDifficultySettings can lower it for Hard, so that the other levels can
  // restore it.
  defaultPitch = voiceSource->pitch;

  startPos = GetTransform().Position();
  startRot = GetTransform().Rotation();

  GatherInChildren(self, myAudioSources);
  GatherInChildren(self, ragdollBodies);
  GatherInChildren(self, ragdollColliders);
  selfCollider = Ref<Collider>(self.GetComponent<Collider>());
  SetRagdoll(false);
  if (targetRenderer) originalMaterial = targetRenderer->GetMaterial();

  // The player's chosen difficulty, when the level starts.
  SetDifficulty(Prefs::GetInt(PrefKeys::kDifficulty, PrefKeys::kDefaultDifficulty));
  // SetDifficulty returns early when the saved level equals the current one, so look, voice and
  // first waypoint are settled here in either case.
  ApplyDifficultySettings();
  PickPatrolPoint();
  stepTimer = walkStepDelay;
  ResetVoiceTimers();
  SetPassive(startPassive);
}

void BazuBazuAI::OnUpdate() {
  const GameStatusManager* status = GameStatusManager::Instance();
  // With no lives left, this also reverses a SetPassive(false) made elsewhere, on the next update.
  if (!isPassive && status && status->GetRemainingLives() <= 0) SetPassive(true);
  // The voice source is stopped as a chase begins, in StartChase, before the found line.
  prevState = state;
  if (isRagdoll || isPassive) return;
  if (ignorePlayerTimer > 0) ignorePlayerTimer -= Time::DeltaTime();

  if (sensor)
    sensor->GetVisibleObjects(visible_);
  else
    visible_.clear();
  switch (state) {
    case AIState::Patrol: PatrolUpdate(); break;
    case AIState::Chase: ChaseUpdate(); break;
    case AIState::Search: SearchUpdate(); break;
    case AIState::Stunned: break;
  }
  audio_.HandleFootsteps();
  audio_.FadeOutMusic();
  audio_.HandleVoice();
}

// Does not look for the player as such: whatever the sensor sees counts, unless ignorePlayerTimer
// is still running.
bool BazuBazuAI::PlayerVisible() const { return ignorePlayerTimer <= 0 && sensor && !visible_.empty(); }

// Without an agent the monster counts as arrived, so patrol and search go on to their waits. A
// pending path counts as under way, since its length is not settled yet.
bool BazuBazuAI::ReachedDest() const {
  if (!agent) return true;
  if (agent->PathPending()) return false;
  return agent->RemainingDistance() <= agent->stoppingDistance;
}

void BazuBazuAI::SetMoveBools(bool walking, bool running) {
  if (!animator) return;
  animator->SetBool("isWalking", walking);
  animator->SetBool("isRunning", running);
}

void BazuBazuAI::PatrolUpdate() {
  const bool run = difficulty == AIDifficulty::Hard && runBetweenPoints;
  if (agent) agent->speed = run ? chaseSpeed : walkSpeed;
  if (PlayerVisible()) {
    StartChase(true);
    return;
  }
  if (!ReachedDest()) {
    SetMoveBools(!run, run);
    return;
  }
  SetMoveBools(false, false);
  waitTimer += Time::DeltaTime();
  if (waitTimer >= waitAtWaypoint) {
    // If PickPatrolPoint sets no new destination, the old one still counts as reached and another
    // try follows after a full wait.
    waitTimer = 0;
    PickPatrolPoint();
  }
}

void BazuBazuAI::ChaseUpdate() {
  if (agent) agent->speed = chaseSpeed;
  SetMoveBools(false, true);
  if (!PlayerVisible()) {
    state = AIState::Search;
    if (agent) agent->SetDestination(lastSeenPos);
    searchTimer = 0;
    ResetVoiceTimers();
    return;
  }
  // Follows the first entry in the sensor's order, not the nearest or best seen. GetVisibleObjects
  // has already dropped entries without a collider.
  lastSeenPos = visible_.front().Collider()->GetTransform().Position();
  if (agent) agent->SetDestination(lastSeenPos);
  if (canDoJumpscare && glm::distance(GetTransform().Position(), lastSeenPos) <= catchDistance) TriggerJumpscare();
}

// Runs to the last seen position, then stands there for searchIdleTime seconds; a sighting in
// either phase resumes the chase.
void BazuBazuAI::SearchUpdate() {
  if (PlayerVisible()) {
    StartChase(false);
    return;
  }
  if (!ReachedDest()) {
    if (agent) {
      agent->SetStopped(false);
      agent->speed = chaseSpeed;
    }
    SetMoveBools(false, true);
    return;
  }
  if (agent) agent->SetStopped(true);
  SetMoveBools(false, false);
  searchTimer += Time::DeltaTime();
  if (searchTimer >= searchIdleTime) {
    // The standing phase stopped the agent, and it has to be released before it can walk to a
    // waypoint.
    if (agent) agent->SetStopped(false);
    state = AIState::Patrol;
    PickPatrolPoint();
    ResetVoiceTimers();
  }
}

// Patrol passes true for a fresh sighting: the found line plays and the music starts over. Search
// passes false, so music that is still playing is not restarted.
void BazuBazuAI::StartChase(bool restartMusic) {
  state = AIState::Chase;
  // A search that waited at the last seen position had stopped the agent.
  if (agent) agent->SetStopped(false);
  // Cut the patrol or search line first, so that the found line is heard.
  if (voiceSource) voiceSource->Stop();
  if (restartMusic) audio_.PlayFoundVoice();
  if (chaseMusicSource && (restartMusic || !chaseMusicSource->IsPlaying())) {
    chaseMusicSource->Stop();
    chaseMusicSource->volume = 1;
    chaseMusicSource->Play();
  }
  ResetVoiceTimers();
}

// Needs playerTransform to be set. Returns false with waypoint untouched when no existing point
// lies within nearPatrolRad or the chance fails; the caller then draws from all points.
bool BazuBazuAI::ChooseNearPlayer(Vec3& waypoint) {
  const Vec3 player = playerTransform->GetTransform().Position();
  nearPoints_.clear();
  for (size_t i = 0; i < patrolPoints.size(); ++i)
    if (patrolPoints[i] && glm::distance(patrolPoints[i]->GetTransform().Position(), player) < nearPatrolRad)
      nearPoints_.push_back(i);
  if (nearPoints_.empty() || Random::Value() >= kNearChoiceChance) return false;
  const size_t pick = nearPoints_[static_cast<size_t>(Random::Range(0, static_cast<int>(nearPoints_.size())))];
  waypoint = patrolPoints[pick]->GetTransform().Position();
  return true;
}

void BazuBazuAI::PickPatrolPoint() {
  if (patrolPoints.empty()) return;
  Vec3 waypoint{0};
  bool chosen = difficulty != AIDifficulty::Easy && playerTransform && ChooseNearPlayer(waypoint);
  if (!chosen) {
    const Ref<SceneObject>& point = patrolPoints[static_cast<size_t>(Random::Range(0, int(patrolPoints.size())))];
    if (!point) {
      Log::Warning(Str("BazuBazuAI: a patrol point of '", Object().Name(), "' is gone; keeping the old destination"));
      return;
    }
    waypoint = point->GetTransform().Position();
  }
  Vec3 target = waypoint;
  // Only the sideways part of the offset is used: with patrolRadius 5 the target lies within 5 m
  // of the waypoint, at its height.
  if (difficulty == AIDifficulty::Easy) {
    const Vec3 offset = Random::InsideUnitSphere() * patrolRadius;
    target += Vec3(offset.x, 0, offset.z);
  }
  if (const auto onMesh = NavigationWorld::Of(GetWorld()).SamplePosition(target, kMeshSearchDistance); onMesh && agent)
    agent->SetDestination(*onMesh);
  runBetweenPoints = difficulty == AIDifficulty::Hard && Random::Value() < hardRunChance;
}

// Clamps before the cast, so 0 becomes Easy, 7 becomes Hard, and the assert in the other overload
// holds.
void BazuBazuAI::SetDifficulty(int level) {
  SetDifficulty(static_cast<AIDifficulty>(std::clamp(level, int(AIDifficulty::Easy), int(AIDifficulty::Hard))));
}

void BazuBazuAI::SetDifficulty(AIDifficulty level) {
  assert(level >= AIDifficulty::Easy && level <= AIDifficulty::Hard);
  if (level == difficulty) return;
  difficulty = level;
  ApplyDifficultySettings();
  PickPatrolPoint();
}

void BazuBazuAI::ApplyDifficultySettings() {
  const bool hard = difficulty == AIDifficulty::Hard;
  const MaterialPtr& look = hard ? horrorMaterial : originalMaterial;
  if (targetRenderer && look) targetRenderer->SetMaterial(look);
  if (voiceSource) voiceSource->pitch = hard ? kHardVoicePitch : defaultPitch;
}

void BazuBazuAI::SetPassive(bool passive) {
  if (passive == isPassive) return;
  isPassive = passive;
  if (agent) agent->SetStopped(passive);
  canDoJumpscare = !passive;
  SetMoveBools(false, false);
  for (const Ref<AudioSource>& source : myAudioSources) {
    if (!source) continue;
    if (passive) source->Stop();
    source->mute = passive;
  }
  // The music source need not be among myAudioSources, and FadeOutMusic cannot end it here because
  // OnUpdate returns before the audio while passive.
  if (passive && chaseMusicSource && chaseMusicSource->IsPlaying()) chaseMusicSource->Stop();
  if (!passive) stepTimer = walkStepDelay;
}

const char* BazuBazuAI::StateName(AIState s) {
  switch (s) {
    case AIState::Patrol: return "Patrol";
    case AIState::Chase: return "Chase";
    case AIState::Search: return "Search";
    case AIState::Stunned: return "Stunned";
  }
  return "?";
}

void BazuBazuAI::Report(ReportFields& fields) const {
  fields.Set("state", StateName(state));
  fields.Set("difficulty", static_cast<int>(difficulty));
  fields.Set("isPassive", isPassive);
  fields.Set("isRagdoll", isRagdoll);
  fields.Set("canDoJumpscare", canDoJumpscare);
  fields.Set("ignorePlayerTimer", ignorePlayerTimer);
  if (agent) {
    fields.Set("destination", agent->Destination());
    fields.Set("speed", agent->speed);
  }
}

}  // namespace game
