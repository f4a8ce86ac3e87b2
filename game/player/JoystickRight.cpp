#include "game/player/JoystickRight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"
#include "game/status/PrefKeys.h"

namespace game {

using engine::PointerEventData;
using engine::Vec2;

namespace {

// The range the pause panel's buttons keep the sensitivity in.
constexpr float kMinLookSens = 0.5f;
constexpr float kMaxLookSens = 2.0f;

// One drag's offset change turns the view by ten degrees per radius. The "either is zero" rule
// makes the first and the last event of a touch turn nothing.
float OffsetStep(float& previous, float current) {
  if (current == 0 || previous == 0) previous = current;
  const float change = current - previous;
  previous = current;
  return change * 10;
}

}  // namespace

void JoystickRight::OnStart() {
  positionX = positionY = 0;
  Init();
  ReloadSens();
}

void JoystickRight::Init() {
  stickMovement = StickSupport::RadiusFromScreen(kRadiusPercent);
  stickRectTransform = stick ? stick->GetComponent<engine::UiRect>() : nullptr;
  if ((!stickRectTransform || !BaseRect()) && !warnedMissingParts_) {
    warnedMissingParts_ = true;
    engine::Log::Warning(engine::Str("JoystickRight on '", Object().Name(),
                                     "': the knob or the base has no rectangle; the pad turns the view but does "
                                     "not follow the finger"));
  }
}

void JoystickRight::ReloadSens() {
  const float stored = engine::Prefs::GetFloat(PrefKeys::kLookSens, 0.0f);
  // A negative or non-finite value can only come from a damaged file: repaired like a missing one.
  if (stored == 0 || !std::isfinite(stored) || stored < 0) {
    if (stored != 0)
      engine::Log::Warning(engine::Str("JoystickRight: stored look sensitivity ", stored, " replaced by ",
                                       PrefKeys::kDefaultLookSens));
    engine::Prefs::SetFloat(PrefKeys::kLookSens, PrefKeys::kDefaultLookSens);
    engine::Prefs::Save();
  }
  sensitivity = engine::Prefs::GetFloat(PrefKeys::kLookSens, 0.0f);
  if (sensitivity < kMinLookSens || sensitivity > kMaxLookSens) {
    const float kept = std::clamp(sensitivity, kMinLookSens, kMaxLookSens);
    engine::Log::Warning(engine::Str("JoystickRight: stored look sensitivity ", sensitivity,
                                     " is outside 0.5..2; using ", kept));
    sensitivity = kept;
  }
}

engine::UiRect* JoystickRight::BaseRect() const {
  return backgroundImage ? backgroundImage->GetComponent<engine::UiRect>() : nullptr;
}

void JoystickRight::OnStartMoving(const PointerEventData& event) {
  const engine::UiRect* base = BaseRect();
  const Vec2 start = base ? StickSupport::CentreOf(*base) : event.position;
  startX = start.x;
  startY = start.y;
}

void JoystickRight::Move(const PointerEventData& event) {
  if (stickMovement <= 0) return;  // not started yet: no radius to measure against
  const bool atRest = positionX == 0 && positionY == 0;
  const Vec2 finger = StickSupport::OwnerPosition(ped, event, atRest);
  const float radius = static_cast<float>(stickMovement);
  positionX = ((finger.x - startX) / radius) * sensitivity;
  positionY = ((startY - finger.y) / radius) * sensitivity;  // screen y points down: up is positive
  CalcRotation();

  engine::UiRect* base = BaseRect();
  if (!base || !stickRectTransform) return;
  const Vec2 b = StickSupport::CentreOf(*base);
  const Vec2 k = StickSupport::CentreOf(*stickRectTransform);
  StickSupport::PlaceCentre(*base, b - (k - finger));
}

void JoystickRight::CalcRotation() {
  if (positionX != tempPositionX) {
    rotX += OffsetStep(tempPositionX, positionX);
    // Repeated so that even one huge jump of the finger keeps the yaw within ±360.
    while (rotX > 360) rotX -= 360;
    while (rotX < -360) rotX += 360;
  }
  if (positionY != tempPositionY) {
    // A drag up the screen raises positionY and lowers rotY: the view tilts up.
    rotY -= OffsetStep(tempPositionY, positionY);
    rotY = std::clamp(rotY, -rotationYMaxAngle, rotationYMaxAngle);
  }
}

void JoystickRight::ReturnToNormalPosition(const PointerEventData& event) {
  if (!StickSupport::Owns(ped, event)) return;
  if (stickRectTransform) stickRectTransform->anchoredPosition = Vec2{0};
  positionX = positionY = 0;
}

void JoystickRight::OnStickyPointerDown(const PointerEventData& event) {
  if (engine::UiRect* base = BaseRect()) StickSupport::PlaceCentre(*base, event.position);
}

void JoystickRight::OnStickyPointerUp(const PointerEventData& event) {
  ReturnToNormalPosition(event);
  CalcRotation();  // with the offsets back at 0 this only forgets the remembered ones
}

void JoystickRight::BindEvents(engine::UiRect& area, JoystickRight& pad) {
  // Bound to the pad as owner: the handlers go with it, so the pointer never dangles.
  JoystickRight* self = &pad;
  area.onPointerDown.Add(pad, [self](const PointerEventData& e) {
    self->OnStickyPointerDown(e);
    self->OnStartMoving(e);
  });
  area.onDrag.Add(pad, [self](const PointerEventData& e) { self->Move(e); });
  area.onPointerUp.Add(pad, [self](const PointerEventData& e) { self->OnStickyPointerUp(e); });
}

void JoystickRight::Report(engine::ReportFields& fields) const {
  fields.Set("rotX", rotX);
  fields.Set("rotY", rotY);
  fields.Set("positionX", positionX);
  fields.Set("positionY", positionY);
  fields.Set("sensitivity", sensitivity);
}

}  // namespace game
