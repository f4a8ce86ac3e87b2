/*
 * Plays the monster's footsteps and voice lines and fades its chase music. It keeps no state of
 * its own: timers, last-played indices and the ground tag live in the BazuBazuAI behind ai_, which
 * calls the three per-frame methods after its state step. Each of them picks its behaviour from
 * that state.
 */
#include "game/monster/MonsterAudio.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/monster/BazuBazuAI.h"

namespace game {
using namespace engine;
using AIState = BazuBazuAI::AIState;

// Needs a count of at least 1. A last of -1 excludes nothing, and the count > 1 test keeps a
// single clip from looping forever.
int32_t MonsterAudio::PickAvoiding(int32_t count, int32_t last) {
  int32_t index = Random::Range(0, count);
  while (index == last && count > 1) index = Random::Range(0, count);
  return index;
}

void MonsterAudio::HandleFootsteps() {
  if (!ai_.footstepSource || ai_.isPassive) return;
  const NavAgent* agent = ai_.agent.Get();
  const bool running = ai_.state == AIState::Chase || (ai_.state == AIState::Search && agent && !agent->IsStopped());
  const float delay = running ? ai_.runStepDelay : ai_.walkStepDelay;
  if (agent && glm::length(agent->Velocity()) > kMovingSpeed && !agent->PathPending()) {
    ai_.stepTimer -= Time::DeltaTime();
    if (ai_.stepTimer <= 0) {
      DetectGround();
      PlayStep();
      ai_.stepTimer = delay;
    }
  } else {
    ai_.stepTimer = 0;  // the first step sounds on the first moving frame
  }
}

// The ray starts 0.1 above the monster's position and is 2 long, so it reaches 1.9 below it.
// Without a hit the previous ground tag stays in use.
void MonsterAudio::DetectGround() {
  const Vec3 from = ai_.GetTransform().Position() + math::kUp * kGroundRayLift;
  if (const auto hit = PhysicsWorld::Of(ai_.GetWorld()).Raycast(from, -math::kUp, kGroundRayLength))
    ai_.ground = hit->object->Tag();
}

void MonsterAudio::PlayStep() {
  const auto data = std::find_if(ai_.footstepData.begin(), ai_.footstepData.end(),
                                 [this](const FootstepData& d) { return d.groundTag == ai_.ground; });
  // Ground without matching data, or without clips, gives a silent step; the caller still restarts
  // the step timer.
  if (data == ai_.footstepData.end() || data->footstepClips.empty()) return;
  const int32_t index = PickAvoiding(static_cast<int32_t>(data->footstepClips.size()), ai_.lastStep);
  ai_.lastStep = index;
  ai_.footstepSource->PlayOneShot(data->footstepClips[static_cast<size_t>(index)]);
}

void MonsterAudio::FadeOutMusic() {
  AudioSource* music = ai_.chaseMusicSource.Get();
  if (!music || ai_.state == AIState::Chase || !music->IsPlaying()) return;
  // musicFadeSpeed is volume per second, so 1 fades full volume in one second. StartChase sets the
  // volume back to 1 when it starts the music again.
  music->volume = std::max(0.0f, music->volume - ai_.musicFadeSpeed * Time::DeltaTime());
  if (music->volume <= 0.0f) music->Stop();
}

void MonsterAudio::HandleVoice() {
  if (!ai_.voiceSource || ai_.isPassive) return;
  switch (ai_.state) {
    case AIState::Patrol:
    case AIState::Search:
      CountDownVoice(ai_.searchVoiceClips, ai_.lastSearchVoice, ai_.searchVoiceTimer, ai_.searchDelayRange.x,
                     ai_.searchDelayRange.y);
      break;
    case AIState::Chase:
      CountDownVoice(ai_.chaseVoiceClips, ai_.lastChaseVoice, ai_.chaseVoiceTimer, ai_.chaseDelayRange.x,
                     ai_.chaseDelayRange.y);
      break;
    case AIState::Stunned: break;
  }
}

// The pause runs only while the voice is silent, so it counts from the end of the last line.
void MonsterAudio::CountDownVoice(const std::vector<AudioClipPtr>& clips, int32_t& last, float& timer,
                                  float minDelay, float maxDelay) {
  if (clips.empty() || ai_.voiceSource->IsPlaying()) return;
  timer -= Time::DeltaTime();
  if (timer > 0) return;
  // Both last and timer refer to fields of the monster, so chase lines keep their own pause and
  // memory, apart from those shared by patrol and search.
  PlayRandomVoice(clips, last);
  timer = Random::Range(minDelay, maxDelay);
}

void MonsterAudio::PlayRandomVoice(const std::vector<AudioClipPtr>& clips, int32_t& last) {
  if (clips.empty() || !ai_.voiceSource) return;
  const int32_t index = PickAvoiding(static_cast<int32_t>(clips.size()), last);
  last = index;
  ai_.voiceSource->clip = clips[static_cast<size_t>(index)];
  ai_.voiceSource->Play();
}

void MonsterAudio::PlayFoundVoice() {
  if (ai_.foundVoiceClips.empty() || !ai_.voiceSource) return;
  const int count = static_cast<int>(ai_.foundVoiceClips.size());
  ai_.voiceSource->PlayOneShot(ai_.foundVoiceClips[static_cast<size_t>(Random::Range(0, count))]);
}

// Draws both pauses anew, so a state that has just begun does not inherit a nearly expired timer
// and speak at once.
void MonsterAudio::ResetVoiceTimers() {
  ai_.searchVoiceTimer = Random::Range(ai_.searchDelayRange.x, ai_.searchDelayRange.y);
  ai_.chaseVoiceTimer = Random::Range(ai_.chaseDelayRange.x, ai_.chaseDelayRange.y);
}

}  // namespace game
