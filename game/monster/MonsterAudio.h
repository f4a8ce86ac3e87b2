#pragma once
// The monster's sounds that follow its states: footsteps by the ground under it, the fade of
// the chase music once a chase is over, and the voice lines of patrol, search and chase with
// their pauses. A part of BazuBazuAI, which owns one and calls it each frame.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class BazuBazuAI;

class MonsterAudio {
 public:
  explicit MonsterAudio(BazuBazuAI& ai) : ai_(ai) {}
  MonsterAudio(const MonsterAudio&) = delete;
  MonsterAudio& operator=(const MonsterAudio&) = delete;

  void HandleFootsteps();
  void DetectGround();
  void PlayStep();
  void FadeOutMusic();
  void HandleVoice();
  // Plays one of `clips` as the voice source's main clip, never `last` twice in a row.
  void PlayRandomVoice(const std::vector<engine::AudioClipPtr>& clips, int32_t& last);
  void PlayFoundVoice();
  void ResetVoiceTimers();

  // A uniform index below `count`, drawn again while it hits `last` and there is a choice.
  static int32_t PickAvoiding(int32_t count, int32_t last);

  static constexpr float kMovingSpeed = 0.2f;  // m/s above which the monster steps
  static constexpr float kGroundRayLift = 0.1f;
  static constexpr float kGroundRayLength = 2.0f;

 private:
  void CountDownVoice(const std::vector<engine::AudioClipPtr>& clips, int32_t& last, float& timer,
                      float minDelay, float maxDelay);

  BazuBazuAI& ai_;
};

}  // namespace game
