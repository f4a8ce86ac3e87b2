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
// 0 stands for "not set yet"; a negative or non-finite value can only come from a damaged file.
bool UsableSensitivity(float stored) { return stored > 0 && std::isfinite(stored); }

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
  ShowRing(false);  // until a finger lands on the pad
}

void JoystickRight::OnDisable() {
  ped.reset();
  positionX = positionY = 0;
  tempPositionX = tempPositionY = 0;
}

void JoystickRight::Init() {
  RefreshRadius();
  stickRectTransform = stick ? stick->GetComponent<engine::UiRect>() : nullptr;
  if ((!stickRectTransform || !BaseRect()) && !warnedMissingParts_) {
    warnedMissingParts_ = true;
    engine::Log::Warning(engine::Str("JoystickRight on '", Object().Name(),
                                     "': the knob or the base has no rectangle; the pad turns the view but does "
                                     "not follow the finger"));
  }
}

float JoystickRight::StoredSensitivity() {
  const float stored = engine::Prefs::GetFloat(PrefKeys::kLookSens, 0.0f);
  if (!UsableSensitivity(stored)) return PrefKeys::kDefaultLookSens;
  return std::clamp(stored, kMinLookSens, kMaxLookSens);
}

void JoystickRight::ReloadSens() {
  const float stored = engine::Prefs::GetFloat(PrefKeys::kLookSens, 0.0f);
  if (!UsableSensitivity(stored)) {
    if (stored != 0)
      engine::Log::Warning(engine::Str("JoystickRight: stored look sensitivity ", stored, " replaced by ",
                                       PrefKeys::kDefaultLookSens));
    engine::Prefs::SetFloat(PrefKeys::kLookSens, PrefKeys::kDefaultLookSens);
    engine::Prefs::Save();
  }
  sensitivity = StoredSensitivity();
  const float kept = engine::Prefs::GetFloat(PrefKeys::kLookSens, 0.0f);
  if (sensitivity != kept)
    engine::Log::Warning(engine::Str("JoystickRight: stored look sensitivity ", kept, " is outside 0.5..2; using ",
                                     sensitivity));
}

engine::UiRect* JoystickRight::BaseRect() const {
  return backgroundImage ? backgroundImage->GetComponent<engine::UiRect>() : nullptr;
}

bool JoystickRight::TakenByAnother(const PointerEventData& event) const {
  return ped && ped->pointerId != event.pointerId;
}

void JoystickRight::ShowRing(bool shown) {
  if (!backgroundImage) return;
  // A base that holds the pad itself cannot be hidden without switching the pad off.
  for (const engine::Transform* t = &GetTransform(); t; t = t->Parent())
    if (&t->Object() == backgroundImage.Get()) return;
  backgroundImage->SetActive(shown);
}

void JoystickRight::RefreshRadius() {
  const int now = StickSupport::RadiusFromScreen(kRadiusPercent);
  // A drag under way keeps its remembered offsets in the new measure, so that the window
  // changing size turns nothing by itself.
  if (now > 0 && stickMovement > 0 && now != stickMovement) {
    const float scale = static_cast<float>(stickMovement) / static_cast<float>(now);
    tempPositionX *= scale;
    tempPositionY *= scale;
  }
  stickMovement = now;
}

void JoystickRight::OnStartMoving(const PointerEventData& event) {
  if (TakenByAnother(event)) return;
  const engine::UiRect* base = BaseRect();
  const Vec2 start = base && event.IsTouch() ? StickSupport::CentreOf(*base) : event.position;
  startX = start.x;
  startY = start.y;
}

void JoystickRight::Move(const PointerEventData& event) {
  if (TakenByAnother(event)) return;  // only the finger that owns the pad turns it
  RefreshRadius();
  if (stickMovement <= 0) return;
  const Vec2 finger = StickSupport::OwnerPosition(ped, event, false);
  const float radius = static_cast<float>(stickMovement);
  positionX = ((finger.x - startX) / radius) * sensitivity;
  positionY = ((startY - finger.y) / radius) * sensitivity;  // screen y points down: up is positive
  CalcRotation();

  engine::UiRect* base = BaseRect();
  if (!base || !stickRectTransform || !event.IsTouch()) return;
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
  ped.reset();  // the pad is free for the next finger
}

void JoystickRight::OnStickyPointerDown(const PointerEventData& event) {
  if (TakenByAnother(event)) return;
  ped = StickPointer{event.pointerId, event.position};
  ShowRing(event.IsTouch());
  if (!event.IsTouch()) return;  // the hidden ring stays where a finger last left it
  if (engine::UiRect* base = BaseRect()) StickSupport::PlaceCentre(*base, event.position);
}

void JoystickRight::OnStickyPointerUp(const PointerEventData& event) {
  if (TakenByAnother(event)) return;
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
