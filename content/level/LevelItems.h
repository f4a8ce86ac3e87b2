#pragma once
// What lies about the level and what the player's hand and eye need: the item templates
// ("Flour", "Egg", "Wood", "Money"), a few of each placed by hand, a sack of flour for sale at
// the market, the crosshair, the interact / drop / use buttons, the price panel, and the
// targeting and carrying components on the player.
#include "content/level/LevelHud.h"

namespace content {

void RegisterItemTemplates();
void BuildHandAndEye(engine::World& world, const LevelHud& hud, engine::SceneObject& player);
void PlaceLevelItems(engine::World& world, const engine::Vec3& yard, const engine::Vec3& market);

}  // namespace content
