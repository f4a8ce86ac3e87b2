/*
 * Plays a clip at a point by building a temporary object with a positional source on it. The
 * overload without a world forwards to the other with the current one. An empty Ref comes back
 * when there is no clip or no current world, so callers need to check it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

Ref<AudioSource> Audio::PlayClipAtPoint(const AudioClipPtr& clip, const Vec3& position, float volume,
                                        float maxDistance) {
  if (!World::HasCurrent()) {
    Log::Warning("PlayClipAtPoint with no world to play in");
    return {};
  }
  return PlayClipAtPoint(World::Current(), clip, position, volume, maxDistance);
}

Ref<AudioSource> Audio::PlayClipAtPoint(World& world, const AudioClipPtr& clip, const Vec3& position, float volume,
                                        float maxDistance) {
  if (!clip) {
    Log::Warning("PlayClipAtPoint was given no clip");
    return {};
  }
  SceneObject& object = world.CreateObject("One shot audio");
  object.GetTransform().SetPosition(position);
  auto& source = object.AddComponent<AudioSource>();
  source.clip = clip;
  source.spatialBlend = 1.0f;
  source.volume = volume;
  source.maxDistance = maxDistance;
  // The settings come before Play, which checks the clip and repairs values out of range: a volume
  // of 1.5 plays at 1.
  source.Play();
  AudioWorld::Of(world).KeepUntilSilent(source);
  return Ref<AudioSource>(&source);
}

}  // namespace engine
