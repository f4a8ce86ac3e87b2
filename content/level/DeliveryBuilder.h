#pragma once
// The delivery truck parked at its stop: its open bed takes full pide boxes (with the box props,
// the smoke, the sounds and the arrow that shows the way while a full box is carried), and its
// door opens and closes. Everything hangs under one root, "DeliveryTruck", so that whoever drives
// it moves it whole; the wheels are named for a driver to turn.
#include "content/level/LevelContext.h"

namespace content {

void BuildDelivery(LevelContext& level);

}  // namespace content
