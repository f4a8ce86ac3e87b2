/*
 * Places stick rectangles and tracks the owning finger without keeping state: the owner lives in
 * the caller's optional.
 */
#include "game/player/StickSupport.h"

#include "engine/device/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

namespace game {

using engine::Vec2;

Vec2 StickSupport::CentreOf(const engine::UiRect& rect) { return rect.ScreenRect().Centre(); }

void StickSupport::PlaceCentre(engine::UiRect& rect, Vec2 pixels) {
  const Vec2 pivotFromCentre = rect.ScreenPosition() - CentreOf(rect);
  // If the rectangle's position lies 20 pixels right of its centre, a target of 500 sets it to
  // 520.
  rect.SetScreenPosition(pixels + pivotFromCentre);
}

int StickSupport::RadiusFromScreen(int percent) {
  // A 1920 by 1080 screen at 4 percent gives 120.
  return ((engine::Screen::Width() + engine::Screen::Height()) * percent) / 100;
}

bool StickSupport::Owns(const std::optional<StickPointer>& owner, const engine::PointerEventData& event) {
  return owner && owner->pointerId == event.pointerId;
}

Vec2 StickSupport::OwnerPosition(std::optional<StickPointer>& owner, const engine::PointerEventData& event,
                                 bool takeOwnership) {
  // A stick without an owner takes the event's finger even unasked.
  if (takeOwnership || !owner) owner = StickPointer{event.pointerId, event.position};
  if (owner->pointerId == event.pointerId) owner->position = event.position;
  return owner->position;
}

}  // namespace game
