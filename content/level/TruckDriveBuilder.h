#pragma once
// The delivery truck on its round: from its stop in the yard out past the market's south edge,
// round the open ground east of the farm and back, where it brakes into the stop, waits, closes
// its door and empties its bed, then stands a minute more for the next boxes before it sets off
// again. It honks at whoever stands in its way, carries whoever stands on its bed, its engine
// rises with its speed and its headlamps light the road in the fog.
#include <span>
#include <vector>

#include "content/level/LevelContext.h"

namespace content {

// The road in driving order, from the stop round and back to it: the map's corners rounded off
// and the straights cut every few metres, each point on the ground (so the truck follows the
// hills). The first and the last point are the stop.
std::vector<engine::Vec3> TruckRoute(const LevelContext& level);
// Through `corners` (x, z): each corner rounded off from at most `cornerCut` metres before it to
// as far after it, and the straights cut into pieces of at most `spacing` metres.
std::vector<engine::Vec2> RoundedRoute(std::span<const engine::Vec2> corners, float cornerCut, float spacing);

// Sets the parked truck (made by BuildDelivery) driving.
void DriveTheTruck(LevelContext& level, engine::SceneObject& truck);

}  // namespace content
