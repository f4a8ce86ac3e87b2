#pragma once
// Small steps the builders of the living level share: standing a built model on its place of
// the map, making it solid for walkers and the crosshair, and giving it a positional sound.
#include "content/level/LevelContext.h"

namespace engine {
class AudioSource;
}

namespace content {

// Puts `o` on the ground at `place`, turned by the place's yaw, `lift` metres up (a floor).
void StandOn(const LevelContext& level, engine::SceneObject& o, const LevelPlace& place, float lift = 0.0f);
// A box collider and a navigation obstacle of `size`, standing on the object's origin.
void MakeSolid(engine::SceneObject& o, const engine::Vec3& size);
// A fully positional source on `o`, heard from 1 m at full level out to `reach` metres.
engine::AudioSource& AddPositionalSource(engine::SceneObject& o, float reach);

}  // namespace content
