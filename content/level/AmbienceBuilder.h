#pragma once
// The farm's sound at night, round the player: the wind and the insects everywhere out of
// doors, dropping indoors where the house creaks; the furnace's embers and the hens' murmur
// near them; an owl and a far dog now and then; the farmhouse and the shed ringing as rooms.
// And the fair warning of the monster: its breath on its body, its steps and voice muffled
// through walls, the player's heartbeat rising as it hunts near, with their captions. After
// the monster's and the player's builders.
#include "content/level/LevelContext.h"

namespace content {

void BuildAmbience(LevelContext& level);

}  // namespace content
