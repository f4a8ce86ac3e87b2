#pragma once
// The loose things of the level that a hand can hold: a sack of flour, an egg, a log, banknotes.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::meshes {

engine::MeshPtr FlourSack();
engine::MeshPtr Egg();
engine::MeshPtr Log();
engine::MeshPtr Banknotes();
// What small things wear (the egg, the banknotes): their vertex colours and a faint glow of
// their own, so that they can be found in the dark grass and a little way into the fog.
engine::MaterialPtr SmallItemMaterial();

}  // namespace content::meshes
