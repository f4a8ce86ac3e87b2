#pragma once
// The farmhouse's old appliances, each standing on y = 0 facing +z.
//
// A wooden valve radio on a small side table: a cloth speaker grille, a lit amber dial (the
// child "Dial"), two knobs and a telescopic aerial.
// A boxy television on a low stand: a grey cabinet round a rounded picture tube, knobs beside
// it and rabbit-ear aerials on top. The tube's face is the child "Screen" with a material of its
// own, so the set's flicker can light it; it faces +z at `kScreenHeight`.
#include "engine/scene/World.h"

namespace content::meshes {

inline constexpr float kRadioTableHeight = 0.62f;
inline const engine::Vec3 kRadioTableSize{0.55f, 0.62f, 0.42f};
engine::SceneObject& BuildRadio(engine::World& world);

inline constexpr float kScreenHeight = 0.82f;
inline const engine::Vec3 kTelevisionSize{0.8f, 1.12f, 0.55f};
engine::SceneObject& BuildTelevision(engine::World& world);

}  // namespace content::meshes
