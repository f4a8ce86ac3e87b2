#pragma once
// The two touch sticks laid out as the level lays them out, on a 1280 × 720 screen (so both
// radii are (1280 + 720) × 4 / 100 = 80 pixels), with the scene's routing bound: the fixed
// movement stick (base ring with its knob), the sticky area over the left half and the look
// pad over the right half. Fingers touch the screen through the input queue, and the keys
// reach the sticks through the interface's desktop adapter.
//
// The fixed stick's touch area is its base, or, as in the level, a larger rectangle holding
// the base that lies over the sticky area (Layout::AreaHoldsBase).
#include "engine/core/Prefs.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "game/status/PrefKeys.h"
#include "tests/engine/ui/UiFixture.h"

namespace game::testing {

using engine::Vec2;

class StickFixture : public engine::testing::UiFixture {
 protected:
  static constexpr float kRadius = 80;
  static inline const Vec2 kBaseCentre{200, 500};
  static inline const Vec2 kPadCentre{1000, 400};

  enum class Layout { BaseIsArea, AreaHoldsBase };

  explicit StickFixture(Layout layout = Layout::BaseIsArea) {
    engine::Prefs::SetFloat(PrefKeys::kLookSens, 1.0f);
    Build(layout);
    Step();  // the start step measures the radii before any finger comes
  }

  void Build(Layout layout) {
    engine::WorldBatch batch(W());
    engine::Transform* canvas = &canvasObject_->GetTransform();
    stickyArea_ = &Rect("StickyArea", {0, 0}, {640, 720});
    if (layout == Layout::AreaHoldsBase) {
      moveArea_ = &Centred("StickArea", kBaseCentre, {240, 240}, canvas);
      base_ = &Centred("StickBase", Vec2{0}, {160, 160}, &moveArea_->GetTransform());
    } else {
      base_ = moveArea_ = &Centred("StickBase", kBaseCentre, {160, 160}, canvas);
    }
    knob_ = &Centred("StickKnob", Vec2{0}, {70, 70}, &base_->GetTransform());
    left_ = &moveArea_->Object().AddComponent<JoystickLeft>();
    left_->backgroundImage = base_;
    left_->leftAreaForStickyJoystick = &stickyArea_->Object();
    JoystickLeft::BindEvents(*moveArea_, *left_);
    JoystickLeft::BindStickyEvents(*stickyArea_, *left_);
    Ui().BindMoveStick({engine::Ref<engine::UiRect>(moveArea_), engine::Ref<engine::UiRect>(stickyArea_)});

    padArea_ = &Rect("LookArea", {640, 0}, {640, 720});
    padBase_ = &Centred("PadBase", kPadCentre, {160, 160}, &canvasObject_->GetTransform());
    padKnob_ = &Centred("PadKnob", Vec2{0}, {70, 70}, &padBase_->GetTransform());
    padBase_->Object().AddComponent<engine::Image>().raycastTarget = false;  // the whole half is the pad
    right_ = &padArea_->Object().AddComponent<JoystickRight>();
    right_->stick = &padKnob_->Object();
    right_->backgroundImage = &padBase_->Object();
    JoystickRight::BindEvents(*padArea_, *right_);
  }

  // A rectangle whose centre lies at `centre`: on the canvas in screen pixels, or inside a
  // parent rectangle as an offset from the parent's centre.
  engine::UiRect& Centred(const std::string& name, Vec2 centre, Vec2 size, engine::Transform* parent) {
    engine::UiRect& r = Make(name, parent).AddComponent<engine::UiRect>();
    const bool onCanvas = parent == &canvasObject_->GetTransform();
    r.anchorMin = r.anchorMax = onCanvas ? Vec2{0} : Vec2{0.5f};
    r.pivot = Vec2{0.5f};
    r.sizeDelta = size;
    r.anchoredPosition = centre;
    return r;
  }
  static Vec2 CentreOf(const engine::UiRect& r) { return r.ScreenRect().Centre(); }
  Vec2 Deflection() const { return {left_->positionX, left_->positionY}; }

  // One finger pressing at `from` and dragging through `path`, each event in its own frame.
  void Touch(int finger, Vec2 from, std::initializer_list<Vec2> path) {
    Down(finger, from);
    Step();
    for (Vec2 p : path) {
      Drag(finger, p);
      Step();
    }
  }
  void Lift(int finger, Vec2 at) {
    Up(finger, at);
    Step();
  }

  engine::UiRect* stickyArea_ = nullptr;
  engine::UiRect* moveArea_ = nullptr;  // the fixed stick's touch area
  engine::UiRect* base_ = nullptr;
  engine::UiRect* knob_ = nullptr;
  engine::UiRect* padArea_ = nullptr;
  engine::UiRect* padBase_ = nullptr;
  engine::UiRect* padKnob_ = nullptr;
  JoystickLeft* left_ = nullptr;
  JoystickRight* right_ = nullptr;
};

}  // namespace game::testing
