#pragma once
// A bale of straw with two bands of twine round it, centred on its middle: the cover a player
// crouches behind (content/level/HidingPlaces).
#include "engine/render/Mesh.h"

namespace content::meshes {

inline const engine::Vec3 kHayBaleSize{1.1f, 0.55f, 0.6f};
engine::MeshPtr HayBale();

}  // namespace content::meshes
