#pragma once
// What both touch sticks share: where a rectangle's centre is on screen, the radius a stick
// gets from the screen's size, and the finger that owns a stick.
//
// Screen pixels have y pointing down the screen, but the sticks' outputs point up: a finger
// above the stick's centre gives a positive positionY (walk forward), a drag up the screen a
// positive look offset (look up). The sign is turned once where each output is computed.
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class UiRect;
struct PointerEventData;
}  // namespace engine

namespace game {

// The finger that owns a stick and where it was last seen. A finger keeps its id from touch to
// release; the position is the one its latest event carried, which is where it is now, since
// every move of the owning finger is routed to the stick it pressed.
struct StickPointer {
  int pointerId = 0;
  engine::Vec2 position{0};
};

class StickSupport {
 public:
  // The centre of a rectangle in screen pixels (whatever its pivot).
  static engine::Vec2 CentreOf(const engine::UiRect& rect);
  // Moves a rectangle so that its centre lies at `pixels`.
  static void PlaceCentre(engine::UiRect& rect, engine::Vec2 pixels);
  // ((screen width + screen height) × percent) / 100 in whole pixels, rounding toward zero.
  static int RadiusFromScreen(int percent);

  static bool Owns(const std::optional<StickPointer>& owner, const engine::PointerEventData& event);
  // Makes the event's finger the owner when asked, records the owner's latest position, and
  // returns where the owner is.
  static engine::Vec2 OwnerPosition(std::optional<StickPointer>& owner, const engine::PointerEventData& event,
                                    bool takeOwnership);
};

}  // namespace game
