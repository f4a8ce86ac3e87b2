#pragma once
// The hens of the chicken run and their coop: each wanders the run on the navigation mesh,
// clucks, and lays an egg now and then.
#include "content/level/LevelContext.h"

namespace content {

void BuildChickens(LevelContext& level);

}  // namespace content
