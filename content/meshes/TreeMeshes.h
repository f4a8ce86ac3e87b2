#pragma once
// The two trees of the woods, standing on y = 0: a tall pine and a broad leafy tree.
#include "engine/render/Mesh.h"

namespace content::meshes {

engine::MeshPtr PineTree();
engine::MeshPtr BroadTree();

}  // namespace content::meshes
