/*
 * Turns keyboard, mouse and gamepad input into finger events on the on-screen controls, while real
 * finger events pass through unchanged. Process handles a frame's events in order: they update
 * held state, and action presses and releases are emitted after each one. Movement and look are
 * settled once, after the last event, from the final key and stick state and the summed mouse
 * motion. Each virtual finger remembers whether it is down and where, so its downs and ups stay
 * paired.
 */
#include "engine/device/DesktopInputAdapter.h"

#include <cmath>
#include <strings.h>

#include "engine/device/InputCapture.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

// One bit per kind of input, so that several can hold the same action. With E and pad button "a"
// both down, Interact has 1 | 4 = 5; letting go of E leaves 4 and the finger stays down.
constexpr unsigned kKeyboard = 1, kMouse = 2, kPadButton = 4, kPadTrigger = 8;
// A touch's first drag only sets the look pad's reference; the virtual finger spends it on a
// hair's breadth so that no mouse motion is lost when a new drag begins.
constexpr float kFirstDragPixels = 0.01f;

bool Is(const std::string& name, const char* key) { return strcasecmp(name.c_str(), key) == 0; }

// Rescales what lies beyond the dead zone so that output grows from zero at its edge instead of
// jumping. With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Lengths above 1
// are capped, and the 1e-6 floor avoids a division by zero when the dead zone is 1.
Vec2 DeadZoned(Vec2 v, float deadZone) {
  const float len = glm::length(v);
  if (len <= deadZone || len <= 0.0f) return Vec2{0};
  const float scaled = std::min(1.0f, (len - deadZone) / std::max(1e-6f, 1.0f - deadZone));
  return v / len * scaled;
}

}  // namespace

void DesktopInputAdapter::Emit(std::vector<InputEvent>& out, InputEventType type, int finger, Vec2 position,
                               Vec2 delta) {
  InputEvent e;
  e.type = type;
  e.finger = finger;
  e.position = position;
  e.delta = delta;
  out.push_back(std::move(e));
}

void DesktopInputAdapter::Process(const std::vector<InputEvent>& in, float unscaledSeconds,
                                  std::vector<InputEvent>& out) {
  Vec2 motion{0};
  for (const InputEvent& e : in) {
    switch (e.type) {
      case InputEventType::KeyDown:
      case InputEventType::KeyUp: OnKey(e.name, e.type == InputEventType::KeyDown); break;
      case InputEventType::MouseMove:
        // Only the captured mouse looks around; a free one is a pointer for the interface.
        if (InputCapture::MouseCaptured()) motion += e.delta;
        break;
      case InputEventType::MouseButtonDown:
      case InputEventType::MouseButtonUp:
      case InputEventType::MousePosition: UpdateMouse(e, out); break;
      case InputEventType::FingerDown:
      case InputEventType::FingerMove:
      case InputEventType::FingerUp: out.push_back(e); break;
      case InputEventType::PadAxis:
        // Stick axes are only stored here and read after the loop, so the last value of a frame
        // counts. Triggers act as buttons, held above half travel.
        if (e.name == "leftx") padLeft_.x = e.value;
        else if (e.name == "lefty") padLeft_.y = e.value;
        else if (e.name == "rightx") padRight_.x = e.value;
        else if (e.name == "righty") padRight_.y = e.value;
        else if (e.name == "lefttrigger") SetAction(InputAction::Run, kPadTrigger, e.value > 0.5f);
        else if (e.name == "righttrigger") SetAction(InputAction::Use, kPadTrigger, e.value > 0.5f);
        break;
      case InputEventType::PadButtonDown:
      case InputEventType::PadButtonUp: OnPadButton(e.name, e.type == InputEventType::PadButtonDown); break;
      case InputEventType::FocusLost: ReleaseAll(out); break;
      default: break;
    }
    // Presses resolve in event order, so a tap shorter than a frame still clicks.
    UpdateActions(out);
  }
  UpdateMove(out);
  UpdateLook(motion, unscaledSeconds, out);
}

void DesktopInputAdapter::OnKey(const std::string& name, bool down) {
  if (Is(name, "W") || Is(name, "Up")) up_ = down;
  else if (Is(name, "S") || Is(name, "Down")) down_ = down;
  else if (Is(name, "A") || Is(name, "Left")) left_ = down;
  else if (Is(name, "D") || Is(name, "Right")) right_ = down;
  else if (Is(name, "E")) SetAction(InputAction::Interact, kKeyboard, down);
  else if (Is(name, "Q")) SetAction(InputAction::Drop, kKeyboard, down);
  else if (Is(name, "F")) SetAction(InputAction::Use, kKeyboard, down);
  else if (Is(name, "Left Shift") || Is(name, "Right Shift")) SetAction(InputAction::Run, kKeyboard, down);
  else if (Is(name, "Escape")) SetAction(InputAction::Pause, kKeyboard, down);
}

void DesktopInputAdapter::OnPadButton(const std::string& name, bool down) {
  if (name == "a") SetAction(InputAction::Interact, kPadButton, down);
  else if (name == "b") SetAction(InputAction::Drop, kPadButton, down);
  else if (name == "x" || name == "rightshoulder") SetAction(InputAction::Use, kPadButton, down);
  else if (name == "leftshoulder" || name == "leftstick") SetAction(InputAction::Run, kPadButton, down);
  else if (name == "start") SetAction(InputAction::Pause, kPadButton, down);
}

// Only records who holds the action; UpdateActions emits the events.
void DesktopInputAdapter::SetAction(InputAction action, int source, bool held) {
  unsigned& sources = actionSources_[Index(action)];
  if (held) sources |= static_cast<unsigned>(source);
  else sources &= ~static_cast<unsigned>(source);
}

// Emits only where the held state and the finger disagree, so running it after each event, or
// receiving a repeated key down, adds no second press. A finger lifts where it went down, even if
// the button has moved or vanished since.
void DesktopInputAdapter::UpdateActions(std::vector<InputEvent>& out) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Finger& f = actionFingers_[i];
    const bool held = actionSources_[i] != 0;
    const int id = ActionFinger(static_cast<InputAction>(i));
    if (held && !f.down) {
      // A button that is not shown cannot be pressed; holding the key does not press it later.
      std::optional<Vec2> where = buttons_[i] ? buttons_[i]() : std::nullopt;
      if (!where) {
        actionSources_[i] = 0;
        continue;
      }
      f = {true, *where, *where};
      Emit(out, InputEventType::FingerDown, id, f.position, Vec2{0});
    } else if (!held && f.down) {
      f.down = false;
      Emit(out, InputEventType::FingerUp, id, f.position, Vec2{0});
    }
  }
}

// A press takes one of two paths: with the mouse captured it holds Use, otherwise it becomes a
// pointer finger that follows the mouse position until release.
void DesktopInputAdapter::UpdateMouse(const InputEvent& e, std::vector<InputEvent>& out) {
  if (e.type == InputEventType::MousePosition) {
    if (mouse_.down) {
      Emit(out, InputEventType::FingerMove, kMousePointer, e.position, e.position - mouse_.position);
      mouse_.position = e.position;
    }
    return;
  }
  if (e.button != 1) return;
  if (e.type == InputEventType::MouseButtonDown) {
    if (InputCapture::MouseCaptured()) {
      // Remembers which path the press took, so the release ends the same one even if the capture
      // changed in between.
      mouseUses_ = true;
      SetAction(InputAction::Use, kMouse, true);
    } else if (!mouse_.down) {
      mouse_ = {true, e.position, e.position};
      Emit(out, InputEventType::FingerDown, kMousePointer, e.position, Vec2{0});
    }
    return;
  }
  if (mouseUses_) {
    mouseUses_ = false;
    SetAction(InputAction::Use, kMouse, false);
  } else if (mouse_.down) {
    // A release away from the last known position first moves the finger there, so the drag keeps
    // its final stretch.
    if (e.position != mouse_.position)
      Emit(out, InputEventType::FingerMove, kMousePointer, e.position, e.position - mouse_.position);
    mouse_.down = false;
    Emit(out, InputEventType::FingerUp, kMousePointer, e.position, Vec2{0});
  }
}

// Keys win over the stick. Opposite keys cancel out, and if nothing remains the stick is used.
// Normalizing makes a diagonal as long as a straight push: (1, 1) becomes about (0.71, 0.71).
Vec2 DesktopInputAdapter::MoveInput() const {
  Vec2 keys{(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f), (down_ ? 1.0f : 0.0f) - (up_ ? 1.0f : 0.0f)};
  if (keys != Vec2{0}) return glm::normalize(keys);
  return DeadZoned(padLeft_, padDeadZone);
}

// A percentage of width plus height, rounded down, plus one pixel: at 1920 x 1080 and 10 percent,
// 300 + 1 = 301.
float DesktopInputAdapter::MoveReach() const {
  return std::floor((Screen::Width() + Screen::Height()) * moveStickPercent / 100.0f) + 1.0f;
}

void DesktopInputAdapter::UpdateMove(std::vector<InputEvent>& out) {
  const Vec2 direction = MoveInput();
  if (direction == Vec2{0}) {
    if (move_.down) Emit(out, InputEventType::FingerUp, kMoveFinger, move_.position, Vec2{0});
    move_.down = false;
    lastMoveDirection_ = Vec2{0};
    return;
  }
  if (!move_.down) {
    std::optional<Vec2> where = moveStick_ ? moveStick_() : std::nullopt;
    // Nothing is cleared here, unlike for a hidden action button, so a direction still held takes
    // hold once the stick appears.
    if (!where) return;
    move_ = {true, *where, *where};
    lastMoveDirection_ = Vec2{0};
    Emit(out, InputEventType::FingerDown, kMoveFinger, move_.position, Vec2{0});
  }
  if (direction == lastMoveDirection_) return;
  // Measured from the anchor, not from the current position, so changes of direction never add up
  // to a drift.
  const Vec2 target = move_.anchor + direction * MoveReach();
  Emit(out, InputEventType::FingerMove, kMoveFinger, target, target - move_.position);
  move_.position = target;
  lastMoveDirection_ = direction;
}

void DesktopInputAdapter::UpdateLook(Vec2 motion, float seconds, std::vector<InputEvent>& out) {
  // Mouse motion is already a distance, while the stick sets a speed and needs the frame's time:
  // half deflection at 600 pixels per second over 0.02 s adds 6 pixels.
  motion += DeadZoned(padRight_, padDeadZone) * padLookPixelsPerSecond * seconds;
  if (motion == Vec2{0}) {
    lookIdle_ += seconds;
    // The finger rests through short pauses, so a turn that stops briefly goes on as the same
    // drag.
    if (look_.down && lookIdle_ >= lookIdleSeconds) {
      look_.down = false;
      Emit(out, InputEventType::FingerUp, kLookFinger, look_.position, Vec2{0});
    }
    return;
  }
  lookIdle_ = 0;
  // A long turn lifts and puts the finger down again rather than wander off far away.
  const float far = static_cast<float>(Screen::Width() + Screen::Height());
  // After this lift the code below puts the finger down at the pad again in the same call, and
  // this frame's motion is still applied.
  if (look_.down && glm::length(look_.position - look_.anchor) > far) {
    look_.down = false;
    Emit(out, InputEventType::FingerUp, kLookFinger, look_.position, Vec2{0});
  }
  if (!look_.down) {
    std::optional<Vec2> where = lookPad_ ? lookPad_() : std::nullopt;
    // With no look pad shown, this frame's motion is dropped, not saved up.
    if (!where) return;
    look_ = {true, *where, *where};
    Emit(out, InputEventType::FingerDown, kLookFinger, look_.position, Vec2{0});
    const Vec2 first = look_.position + Vec2{kFirstDragPixels};
    Emit(out, InputEventType::FingerMove, kLookFinger, first, first - look_.position);
    look_.position = first;
  }
  Emit(out, InputEventType::FingerMove, kLookFinger, look_.position + motion, motion);
  look_.position += motion;
}

// Clearing the action sources first lets UpdateActions lift the action fingers; the loop lifts the
// other three. Keys and sticks are zeroed as well, or the UpdateMove at the end of Process would
// put the move finger straight back down.
void DesktopInputAdapter::ReleaseAll(std::vector<InputEvent>& out) {
  actionSources_.fill(0);
  UpdateActions(out);
  up_ = down_ = left_ = right_ = false;
  padLeft_ = padRight_ = Vec2{0};
  mouseUses_ = false;
  for (Finger* f : {&move_, &look_, &mouse_}) {
    if (!f->down) continue;
    f->down = false;
    const int id = f == &move_ ? kMoveFinger : f == &look_ ? kLookFinger : kMousePointer;
    Emit(out, InputEventType::FingerUp, id, f->position, Vec2{0});
  }
  lastMoveDirection_ = Vec2{0};
}

}  // namespace engine
