#pragma once
// The movement stick on the left half of the screen. A finger's offset from the base's centre
// becomes a deflection (positionX right, positionY up the screen) of length at most 1; the
// knob follows the finger up to the rim R. In sticky mode the stick is hidden until a touch
// on the sticky area, shows centred under the finger and hides again on release.
//
// The scene routes pointer events to it (BindEvents / BindStickyEvents do it the one way the
// stick expects): on the fixed stick drag → Move, release → ReturnToNormalPosition; on the
// sticky area touch → OnStickyPointerDown, drag → Move, release → OnStickyPointerUp.
// The stick moves nothing in the world; the player and the free camera read its deflection.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/StickSupport.h"  // with the ui types the sticks name

namespace game {

class JoystickLeft : public engine::Component {
 public:
  engine::Ref<engine::UiRect> stick;           // the knob; the base's first child unless set
  engine::Ref<engine::UiRect> backgroundImage;  // the base ring; this object's rectangle unless set
  engine::Ref<engine::SceneObject> leftAreaForStickyJoystick;  // touch area of sticky mode (optional)
  int stickMovementThreshold = 4;  // radius as a percentage of (screen width + screen height)
  bool sticky = false;
  bool moveJoystickBaseOnDrag = false;

  float positionX = 0;
  float positionY = 0;
  std::optional<StickPointer> ped;  // the finger that owns the deflection
  int stickMovement = 0;            // the radius R in pixels, from the screen's current size
  engine::Vec2 defaultBackgroundAnchoredPos{0};
  engine::Vec2 defaultStickAnchoredPos{0};

  static constexpr const char* kMissingPartsWarning =
      "JoystickLeft: 'backgroundImage' veya 'stick' atanmamış veya bozulmuş. Lütfen Inspector'da yeniden "
      "sürükleyin.";

  // Shows the stick for the current mode, centred and at rest (also after `sticky` changes).
  void Init();
  void Move(const engine::PointerEventData& event);
  void ReturnToNormalPosition(const engine::PointerEventData& event);
  void OnStickyPointerDown(const engine::PointerEventData& event);
  void OnStickyPointerUp(const engine::PointerEventData& event);
  void SetSticky(bool enable);
  void ToggleSticky();

  // The routing of the fixed stick's touch area and of the sticky area.
  static void BindEvents(engine::UiRect& area, JoystickLeft& joystick);
  static void BindStickyEvents(engine::UiRect& area, JoystickLeft& joystick);

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // The radius follows the screen: it is measured again for every drag.
  void RefreshRadius();
  bool HasParts() const { return backgroundImage && stick; }
  // The touch area BindEvents routed to the fixed stick. In sticky mode it stops catching
  // touches, which would otherwise never reach the sticky area beneath it.
  engine::Ref<engine::UiRect> fixedArea_;
};

}  // namespace game
