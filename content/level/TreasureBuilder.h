#pragma once
// The buried treasure and the digging: a chest with the golden statue inside, sunk under the
// ground at one of the map's treasure places (the spawner picks one each run), the light that
// marks the spot once the detector has found it, with the count of digs still needed over it;
// and the ground made diggable (it keeps sounding like grass underfoot) with its digging service.
#include "content/level/LevelContext.h"

namespace content {

// How deep the chest lies: its lid this far under the ground. Five digs uncover it.
inline constexpr float kChestBuriedBy = 0.12f;
inline constexpr float kDigDepth = 0.025f;  // of the terrain's 10 m height: 0.25 m a dig at the centre
// Narrow and steep enough that its sides show bare earth, wide enough round the chest.
inline constexpr float kDigRadius = 1.5f;

void BuildTreasure(LevelContext& level);

}  // namespace content
