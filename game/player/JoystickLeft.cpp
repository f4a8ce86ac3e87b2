/*
 * Turns pointer events into a deflection and moves the knob and base to match. OnCreate finds the
 * parts and remembers their resting places, and Init returns to those or hides everything for
 * sticky mode. Drags of both modes end in Move, which writes positionX and positionY; a release by
 * the owning finger zeroes them. ped ties the events of one touch together.
 */
#include "game/player/JoystickLeft.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

namespace game {

using engine::PointerEventData;
using engine::Vec2;

void JoystickLeft::OnCreate() {
  // The base is settled first because the knob is looked for among its children; the resting
  // places are read last, once both are known.
  if (!backgroundImage) backgroundImage = Object().GetComponent<engine::UiRect>();
  if (!stick && backgroundImage) {
    const engine::Transform& base = backgroundImage->GetTransform();
    if (base.ChildCount() > 0) stick = base.Child(0)->Object().GetComponent<engine::UiRect>();
  }
  if (backgroundImage) defaultBackgroundAnchoredPos = backgroundImage->anchoredPosition;
  if (stick) defaultStickAnchoredPos = stick->anchoredPosition;
}

void JoystickLeft::OnStart() {
  RefreshRadius();
  if (stickMovement <= 0)
    engine::Log::Warning(engine::Str("JoystickLeft: the radius from the screen is ", stickMovement,
                                     " pixels; the stick stays at rest"));
  Init();
}

void JoystickLeft::Init() {
  // Null until BindEvents has run, which is why BindEvents applies the current mode to the area
  // itself.
  if (fixedArea_) fixedArea_->SetEnabled(!sticky);
  if (!HasParts()) {
    engine::Log::Warning(kMissingPartsWarning);
    return;
  }
  if (sticky) {
    backgroundImage->Object().SetActive(false);
    stick->Object().SetActive(false);
    if (leftAreaForStickyJoystick) leftAreaForStickyJoystick->SetActive(true);
  } else {
    backgroundImage->anchoredPosition = defaultBackgroundAnchoredPos;
    stick->anchoredPosition = defaultStickAnchoredPos;
    backgroundImage->Object().SetActive(true);
    stick->Object().SetActive(true);
    if (leftAreaForStickyJoystick) leftAreaForStickyJoystick->SetActive(false);
  }
  positionX = positionY = 0;
  // A mode change in mid-drag also drops the finger's ownership.
  ped.reset();
}

void JoystickLeft::SetSticky(bool enable) {
  sticky = enable;
  Init();
}

void JoystickLeft::ToggleSticky() { SetSticky(!sticky); }

void JoystickLeft::RefreshRadius() {
  stickMovement = StickSupport::RadiusFromScreen(stickMovementThreshold);
}

void JoystickLeft::Move(const PointerEventData& event) {
  RefreshRadius();  // the window may have been resized or gone fullscreen since the last touch
  if (!HasParts() || !backgroundImage->Object().ActiveInHierarchy() || stickMovement <= 0) return;
  const bool atRest = positionX == 0 && positionY == 0;
  const Vec2 finger = StickSupport::OwnerPosition(ped, event, atRest);
  const Vec2 base = StickSupport::CentreOf(*backgroundImage);
  const float radius = static_cast<float>(stickMovement);

  Vec2 d = base - finger;
  if (glm::length(d) > radius) {
    // The angle is measured from the y axis, so sine goes with x and cosine with y. With a radius
    // of 100 and a finger 200 right of the base, d is (-200, 0), becomes (-100, 0), and positionX
    // is 1.
    const float angle = std::atan2(d.x, d.y);
    d = Vec2{radius * std::sin(angle), radius * std::cos(angle)};
  }
  positionX = -d.x / radius;
  positionY = d.y / radius;  // screen y points down: a finger above the base pushes forward

  // Within the rim this is the finger's own position, beyond it the rim point toward the finger.
  const Vec2 knob = base - d;
  StickSupport::PlaceCentre(*stick, knob);
  // Shifts the base by the finger's overshoot, which is zero inside the rim. In the example above
  // it moves 100 to the right, putting the finger back on the rim.
  if (moveJoystickBaseOnDrag) StickSupport::PlaceCentre(*backgroundImage, base - (knob - finger));
}

void JoystickLeft::ReturnToNormalPosition(const PointerEventData& event) {
  // Another finger's release must not stop the movement.
  if (!stick || !StickSupport::Owns(ped, event)) return;
  stick->anchoredPosition = defaultStickAnchoredPos;
  positionX = positionY = 0;
}

void JoystickLeft::OnStickyPointerDown(const PointerEventData& event) {
  if (!HasParts()) return;
  backgroundImage->Object().SetActive(true);
  stick->Object().SetActive(true);
  // Only places the ring; the deflection waits for the first drag.
  StickSupport::PlaceCentre(*backgroundImage, event.position);
}

void JoystickLeft::OnStickyPointerUp(const PointerEventData& event) {
  if (!HasParts()) return;
  ReturnToNormalPosition(event);
  backgroundImage->Object().SetActive(false);
  stick->Object().SetActive(false);
}

void JoystickLeft::BindEvents(engine::UiRect& area, JoystickLeft& joystick) {
  // Bound to the stick as owner: the handlers go with it, so the pointer never dangles.
  JoystickLeft* self = &joystick;
  // Kept so that Init can switch this area whenever the mode changes.
  joystick.fixedArea_ = engine::Ref<engine::UiRect>(&area);
  area.SetEnabled(!joystick.sticky);
  area.onDrag.Add(joystick, [self](const PointerEventData& e) { self->Move(e); });
  area.onPointerUp.Add(joystick, [self](const PointerEventData& e) { self->ReturnToNormalPosition(e); });
}

void JoystickLeft::BindStickyEvents(engine::UiRect& area, JoystickLeft& joystick) {
  JoystickLeft* self = &joystick;
  area.onPointerDown.Add(joystick, [self](const PointerEventData& e) { self->OnStickyPointerDown(e); });
  area.onDrag.Add(joystick, [self](const PointerEventData& e) { self->Move(e); });
  area.onPointerUp.Add(joystick, [self](const PointerEventData& e) { self->OnStickyPointerUp(e); });
}

void JoystickLeft::Report(engine::ReportFields& fields) const {
  fields.Set("positionX", positionX);
  fields.Set("positionY", positionY);
  fields.Set("sticky", sticky);
  fields.Set("stickMovement", stickMovement);
}

}  // namespace game
