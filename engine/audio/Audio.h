#pragma once
// Sounds that need no source of their own.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class World;

class Audio {
 public:
  // Plays `clip` once, fully positional, from a temporary object at `position` that is
  // destroyed when the clip has ended. Heard at full level within 1 m, silent from maxDistance.
  static Ref<AudioSource> PlayClipAtPoint(const AudioClipPtr& clip, const Vec3& position, float volume = 1.0f,
                                          float maxDistance = 25.0f);
  static Ref<AudioSource> PlayClipAtPoint(World& world, const AudioClipPtr& clip, const Vec3& position,
                                          float volume = 1.0f, float maxDistance = 25.0f);
};

}  // namespace engine
