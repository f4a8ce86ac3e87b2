#pragma once
// Pressing the interface's buttons without a pointer. The gamepad's D-pad or left stick and the
// keyboard's arrows or W/A/S/D move a focus to the nearest button in that direction; Enter,
// Space or the pad's A press the focused button as a finger would: down and up at its centre,
// through the pointer router, so that its own handlers, tint and sounds are those of a click.
// The first direction or press, with nothing focused, focuses the first button in drawing
// order. A frame is drawn round the focused button.
//
// Any button a finger could press now can be focused: enabled, interactable, in groups that are
// shown and block input, and topmost at its centre (not under a panel). No scene keeps a list.
// Whether buttons take the keys at all is decided by the caller (see UiSystem).
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/core/Ref.h"
#include "engine/device/InputEvent.h"

namespace engine {

class Button;
class UiTree;

class FocusNavigator {
 public:
  // The finger a press of the focused button is made with.
  static constexpr int kFocusFinger = -4;

  // Acts on one frame's device events. With `active` false nothing is focused, but a press
  // under way is still released. The pad's A, which would also press the interact button, is
  // taken out of `events` while active; everything else stays for the desktop adapter.
  void Process(std::vector<InputEvent>& events, bool active, UiTree& tree, std::vector<InputEvent>& pointerOut);
  // The focused button, or none (also when it can no longer be pressed).
  Button* Focused(UiTree& tree);
  bool HasFocus() const { return static_cast<bool>(focused_); }
  // Adds the frame round the focused button.
  void Draw(UiTree& tree, DrawList2D& list);
  void Clear();

  Vec4 frameColour{1.0f, 0.82f, 0.2f, 1.0f};

 private:
  enum class Command { None, Up, Down, Left, Right, Press, Release };
  struct Axis {
    int held = 0;  // -1, 0 or 1: the direction the stick is pushed in on this axis
  };
  // What an event asks of the focus; for a press key also which one it is (`pressKey`, a bit).
  Command CommandOf(const InputEvent& e, unsigned& pressKey);
  static Command StickCommand(Axis& axis, float value, Command negative, Command positive);
  static bool Reachable(UiTree& tree, const Button& button);
  void Collect(UiTree& tree);
  void MoveFocus(UiTree& tree, Vec2 direction);
  void Press(std::vector<InputEvent>& out);
  void Release(std::vector<InputEvent>& out);

  Ref<Button> focused_;
  bool active_ = false;
  unsigned pressKeys_ = 0;  // which press keys are held, as bits
  bool pressing_ = false;
  Vec2 pressAt_{0};
  Axis stickX_, stickY_;
  std::vector<Ref<Button>> candidates_;
};

}  // namespace engine
