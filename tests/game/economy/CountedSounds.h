#pragma once
// Counting the sounds a component plays: a clip that outlasts every scenario stays a voice
// after each play, so the audio world's voice count is the number of plays.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::testing {

inline engine::AudioClipPtr LongClip(const char* name) {
  std::vector<float> samples(8000 * 60, 0.1f);
  return engine::AudioClip::FromSamples(name, samples, 8000);
}

}  // namespace game::testing
