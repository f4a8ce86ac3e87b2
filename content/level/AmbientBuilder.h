#pragma once
// What makes the farmhouse feel lived in: the radio by the front wall, playing its tune from the
// start (a use switches it, through a burst of tuning noise), and the television by the dough
// roller that comes on, flickering and hissing, when the player walks near. And, only when the
// preference "TestObjects" is 1, the testers' objects in a corner north of the chicken run: a
// lever that drops the monster as a ragdoll, and a station that takes flour, a broken egg or a
// whisk.
#include "content/level/LevelContext.h"

namespace content {

void BuildAmbient(LevelContext& level);

}  // namespace content
