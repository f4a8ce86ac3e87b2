#pragma once
// The loose things of the level that a hand can hold: a sack of flour, an egg, a log, banknotes.
#include "engine/render/Mesh.h"

namespace content::meshes {

engine::MeshPtr FlourSack();
engine::MeshPtr Egg();
engine::MeshPtr Log();
engine::MeshPtr Banknotes();

}  // namespace content::meshes
