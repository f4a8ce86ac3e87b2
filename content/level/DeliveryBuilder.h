#pragma once
// The delivery truck at its stop, from where it drives its round (TruckDriveBuilder): its open
// bed takes full pide boxes (with the box props, the smoke, the sounds and the arrow that shows
// the way while a full box is carried), and its door opens and closes. Everything hangs under
// one root, "DeliveryTruck", so that the driver moves it whole.
#include "content/level/LevelContext.h"

namespace content {

void BuildDelivery(LevelContext& level);

}  // namespace content
