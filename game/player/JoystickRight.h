#pragma once
// The look pad on the right half of the screen. A drag's offset from where the touch began,
// over the radius R and times the stored look sensitivity, turns two accumulated view angles:
// the yaw rotX (kept within ±360) and the pitch rotY (kept within ±rotationYMaxAngle;
// dragging up looks up). The first drag event of a touch turns nothing. The pad's base floats
// under the finger so that the knob stays under it.
//
// The scene routes pointer events to it (BindEvents): touch → OnStickyPointerDown then
// OnStartMoving, drag → Move, release → OnStickyPointerUp, which also forgets the offsets of
// the touch so that the next touch does not jump. The finger that touched the pad first owns it
// until it lifts: other fingers landing on the pad neither move it nor turn the view.
//
// The ring (base and knob) shows for fingers on the screen only: a pointer the desktop makes
// (the mouse, a gamepad's stick) turns the view with the ring hidden and left where it was.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/StickSupport.h"  // with the ui types the sticks name

namespace game {

class JoystickRight : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> stick;             // the knob
  engine::Ref<engine::UiRect> stickRectTransform;     // the knob's rectangle, found at start
  engine::Ref<engine::SceneObject> backgroundImage;   // the pad's base
  float sensitivity = 1;
  int stickMovement = 0;  // the radius R in pixels, from the screen's current size
  // The offsets of the current touch, one pair for the whole game (so one pad only).
  static inline float positionX = 0;
  static inline float positionY = 0;  // up the screen
  // Far enough down to see what lies at the player's feet.
  float rotationYMaxAngle = 80;
  float tempPositionX = 0;
  float tempPositionY = 0;
  float rotX = 0;
  float rotY = 0;
  float startX = 0;  // the base's centre when the touch began, screen pixels
  float startY = 0;
  std::optional<StickPointer> ped;

  static constexpr int kRadiusPercent = 4;

  void Init();
  // Reads the look sensitivity, storing the default first when the stored one is 0 or absent.
  void ReloadSens();
  // The sensitivity the stored value gives, the one the pad uses and the pause panel shows: the
  // default for 0, absent or damaged values, else the stored one kept within 0.5..2.
  static float StoredSensitivity();
  void OnStartMoving(const engine::PointerEventData& event);
  void Move(const engine::PointerEventData& event);
  void CalcRotation();
  void ReturnToNormalPosition(const engine::PointerEventData& event);
  void OnStickyPointerDown(const engine::PointerEventData& event);
  void OnStickyPointerUp(const engine::PointerEventData& event);

  // The routing of the pad's touch area.
  static void BindEvents(engine::UiRect& area, JoystickRight& pad);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  // Switched off mid-touch, the pad hears no release: it lets go of the finger itself.
  void OnDisable() override;

 private:
  engine::UiRect* BaseRect() const;
  bool TakenByAnother(const engine::PointerEventData& event) const;
  void ShowRing(bool shown);
  void RefreshRadius();
  bool warnedMissingParts_ = false;
};

}  // namespace game
