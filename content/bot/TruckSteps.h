#pragma once
// The bot and the delivery truck, which keeps to its own timetable: it stands at its stop for a
// minute and a few seconds in each round and is away on the road for the rest. These steps wait
// for it beside the stop, off its road, so that the truck is never held up by the bot (it would
// stop and honk) and the box is carried to a bed that stays put.
#include <memory>

#include "content/bot/BotStep.h"

namespace content {

// Seconds of standing still a box needs: walking round behind the bed, aiming and letting go.
inline constexpr float kSecondsToLoadTheTruck = 20.0f;

// Waits (walking to a spot beside the stop first) until the truck stands at its stop for at
// least kSecondsToLoadTheTruck more. Done at once when it already does; fails when the level has
// no driven truck. Goes before DeliverBox().
std::unique_ptr<BotStep> WaitForTheTruck();

// Game seconds for which the truck will still stand at its stop; 0 while it is on the road
// (or when there is none).
float SecondsTheTruckStaysAtItsStop(engine::World& world);
// Where to wait for it: beside the stop on the yard's side, clear of the truck's road.
engine::Vec3 TruckWaitingSpot(engine::World& world);

}  // namespace content
