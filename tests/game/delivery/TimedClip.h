#pragma once
// A clip of a given length: how long a source stays playing after it tells which clip it was,
// and when a voice falls quiet.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::testing {

inline engine::AudioClipPtr ClipOf(const char* name, float seconds) {
  constexpr int kRate = 8000;
  std::vector<float> samples(static_cast<size_t>(kRate * seconds), 0.1f);
  return engine::AudioClip::FromSamples(name, samples, kRate);
}

}  // namespace game::testing
