#pragma once
// Desktop and gamepad habits turned into the pointer events a finger would make, so the game
// only ever sees touches. W/A/S/D (or the arrows, or the pad's left stick) hold a finger on the
// movement stick pushed toward the key's direction; the captured mouse (or the pad's right
// stick) drags a finger across the look pad; E, Q, F / left mouse, Shift and Esc (or pad
// buttons) press a finger on the interact, drop, use, run and pause buttons. With the mouse
// free, it is a pointer of its own (id kMousePointer), so every button works with a click.
// Where each control lies on screen is asked through locators that content sets (see UiSystem).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/device/InputEvent.h"

namespace engine {

enum class InputAction { Interact, Drop, Use, Run, Pause, Count };

class DesktopInputAdapter {
 public:
  // The pixel point a finger presses for a control, or nothing while the control is not shown.
  using Locator = std::function<std::optional<Vec2>()>;

  static constexpr int kMousePointer = -1;
  static constexpr int kMoveFinger = -2;
  static constexpr int kLookFinger = -3;
  static constexpr int ActionFinger(InputAction a) { return -10 - static_cast<int>(a); }

  void SetMoveStick(Locator where) { moveStick_ = std::move(where); }
  // Where the movement finger would go down now, or nothing while no stick is shown.
  std::optional<Vec2> MoveStickPoint() const { return moveStick_ ? moveStick_() : std::nullopt; }
  void SetLookPad(Locator where) { lookPad_ = std::move(where); }
  void SetButton(InputAction action, Locator where) { buttons_[Index(action)] = std::move(where); }

  // Turns one frame's device events into pointer events (FingerDown / FingerMove / FingerUp in
  // pixels) appended to `out`; real touches pass through unchanged.
  void Process(const std::vector<InputEvent>& in, float unscaledSeconds, std::vector<InputEvent>& out);
  // Lifts every finger the adapter holds (focus lost: key releases will never come).
  void ReleaseAll(std::vector<InputEvent>& out);

  // The movement stick's push in -1..1 (y down the screen), keys first, else the pad's stick.
  Vec2 MoveInput() const;
  // The movement finger's distance from the stick's centre at a full push: one pixel past the
  // touch stick's own radius ((width + height) × percent / 100) so the deflection is full.
  float MoveReach() const;

  float moveStickPercent = 4.0f;
  float padDeadZone = 0.2f;
  float padLookPixelsPerSecond = 700.0f;
  float lookIdleSeconds = 0.25f;  // the look finger lifts after this long without motion

 private:
  struct Finger {
    bool down = false;
    Vec2 anchor{0};    // where it went down
    Vec2 position{0};
  };
  static size_t Index(InputAction a) { return static_cast<size_t>(a); }
  void OnKey(const std::string& name, bool down);
  void OnPadButton(const std::string& name, bool down);
  void SetAction(InputAction action, int source, bool held);
  void UpdateMove(std::vector<InputEvent>& out);
  void UpdateLook(Vec2 motion, float seconds, std::vector<InputEvent>& out);
  void UpdateActions(std::vector<InputEvent>& out);
  void UpdateMouse(const InputEvent& e, std::vector<InputEvent>& out);
  static void Emit(std::vector<InputEvent>& out, InputEventType type, int finger, Vec2 position, Vec2 delta);

  Locator moveStick_, lookPad_;
  std::array<Locator, static_cast<size_t>(InputAction::Count)> buttons_;
  // Each action is held by up to three sources (keyboard, mouse, pad) as bits.
  std::array<unsigned, static_cast<size_t>(InputAction::Count)> actionSources_{};
  std::array<Finger, static_cast<size_t>(InputAction::Count)> actionFingers_;
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  Vec2 padLeft_{0}, padRight_{0};
  Finger move_, look_, mouse_;
  Vec2 lastMoveDirection_{0};
  float lookIdle_ = 0;
  bool mouseUses_ = false;  // the held left button was taken as the use button
};

}  // namespace engine
