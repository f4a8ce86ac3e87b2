/*
 * Turns key, D-pad and stick events into a focus that hops between on-screen buttons, and presses
 * of that focus into finger events in a separate output list. Process classifies each event,
 * tracks which press keys are held, then moves the focus or starts or ends a press. Process,
 * MoveFocus and Draw read the focus through Focused, which drops a button that can no longer be
 * hit. The candidate buttons are gathered afresh for each move, so nothing has to be registered.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <strings.h>

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// Separate bits, so one mask can hold several keys: Enter and Space together give 3.
constexpr unsigned kEnterKey = 1, kSpaceKey = 2, kPadA = 4;
// The left stick steps the focus once per push past this, and again after it comes back in.
constexpr float kStickPush = 0.5f, kStickRest = 0.3f;

// Ignores case, so "w" and "W" are one key; the pad's names are compared exactly instead.
bool Is(const std::string& name, const char* key) { return strcasecmp(name.c_str(), key) == 0; }

UiRect* RectOf(const Button& b) { return b.Object().GetComponent<UiRect>(); }
// Needs a button that has a UiRect; Reachable checks for one before it calls this.
Vec2 CentreOf(const Button& b) { return RectOf(b)->ScreenRect().Centre(); }

}  // namespace

FocusNavigator::Command FocusNavigator::StickCommand(Axis& axis, float value, Command negative, Command positive) {
  int now = axis.held;
  if (value >= kStickPush) now = 1;
  else if (value <= -kStickPush) now = -1;
  else if (std::abs(value) < kStickRest) now = 0;
  // Coming back to rest changes the held value too, but asks for no step.
  const bool stepped = now != 0 && now != axis.held;
  axis.held = now;
  if (!stepped) return Command::None;
  return now < 0 ? negative : positive;
}

FocusNavigator::Command FocusNavigator::CommandOf(const InputEvent& e, unsigned& pressKey) {
  pressKey = 0;
  switch (e.type) {
    case InputEventType::KeyDown:
      if (Is(e.name, "Up") || Is(e.name, "W")) return Command::Up;
      if (Is(e.name, "Down") || Is(e.name, "S")) return Command::Down;
      if (Is(e.name, "Left") || Is(e.name, "A")) return Command::Left;
      if (Is(e.name, "Right") || Is(e.name, "D")) return Command::Right;
      // Down and up share the press key matching below; a direction key going up matches nothing
      // there and gives None.
      [[fallthrough]];
    case InputEventType::KeyUp:
      if (Is(e.name, "Return") || Is(e.name, "Keypad Enter")) pressKey = kEnterKey;
      else if (Is(e.name, "Space")) pressKey = kSpaceKey;
      else return Command::None;
      return e.type == InputEventType::KeyDown ? Command::Press : Command::Release;
    case InputEventType::PadButtonDown:
      if (e.name == "dpup") return Command::Up;
      if (e.name == "dpdown") return Command::Down;
      if (e.name == "dpleft") return Command::Left;
      if (e.name == "dpright") return Command::Right;
      [[fallthrough]];
    case InputEventType::PadButtonUp:
      if (e.name != "a") return Command::None;
      pressKey = kPadA;
      return e.type == InputEventType::PadButtonDown ? Command::Press : Command::Release;
    case InputEventType::PadAxis:
      // Screen y and the pad's y both point down.
      if (e.name == "leftx") return StickCommand(stickX_, e.value, Command::Left, Command::Right);
      if (e.name == "lefty") return StickCommand(stickY_, e.value, Command::Up, Command::Down);
      return Command::None;
    default: return Command::None;
  }
}

void FocusNavigator::Process(std::vector<InputEvent>& events, bool active, UiTree& tree,
                             std::vector<InputEvent>& pointerOut) {
  active_ = active;
  // Only the focus is dropped; the held keys and the press stay, so that a later release can still
  // lift the finger.
  if (!active) focused_ = {};
  // The predicate does the work as it visits the events: true takes an event out of the list,
  // false leaves it in.
  std::erase_if(events, [&](const InputEvent& e) {
    unsigned key = 0;
    const Command c = CommandOf(e, key);
    if (c == Command::Release) {
      // With Enter and Space both held the mask is 3; letting go of Enter leaves 2, and the finger
      // stays down until Space is up too. This comes before the test of `active`.
      pressKeys_ &= ~key;
      if (pressKeys_ == 0) Release(pointerOut);
      return false;
    }
    if (!active || c == Command::None) return false;
    if (c == Command::Press) {
      pressKeys_ |= key;
      if (Focused(tree)) Press(pointerOut);
      else MoveFocus(tree, Vec2{0});
      return key == kPadA;
    }
    if (pressing_) return false;  // the press under way ends where it began
    const Vec2 direction = c == Command::Up     ? Vec2{0, -1}
                           : c == Command::Down ? Vec2{0, 1}
                           : c == Command::Left ? Vec2{-1, 0}
                                                : Vec2{1, 0};
    MoveFocus(tree, direction);
    return false;
  });
}

// The rect is tested for null before its centre is read, and the hit test comes last. The hit must
// be the button's own rect: a button whose centre is off the screen or covered by another element
// does not count, even if part of it shows.
bool FocusNavigator::Reachable(UiTree& tree, const Button& button) {
  UiRect* rect = RectOf(button);
  if (!rect || !rect->IsActiveAndEnabled() || button.Object().IsDestroyPending() || !button.IsInteractable())
    return false;
  if (PanelGroup::StateAt(button.Object()).alpha <= 0) return false;
  const Vec2 c = CentreOf(button);
  if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::Width()) || c.y > static_cast<float>(Screen::Height()))
    return false;
  return tree.Raycast(c).Get() == rect;
}

// Checked again at each call, since the button may have been hidden or covered since it was
// focused. A dropped focus does not come back by itself when the button does.
Button* FocusNavigator::Focused(UiTree& tree) {
  if (focused_ && !Reachable(tree, *focused_)) focused_ = {};
  return focused_.Get();
}

// Fills candidates_ in walk order, which MoveFocus relies on for its default choice and for ties.
void FocusNavigator::Collect(UiTree& tree) {
  candidates_.clear();
  for (Canvas* canvas : tree.Canvases()) {
    if (canvas->mode != CanvasMode::Screen) continue;
    UiTree::Walk(*canvas, [this](const UiNode& n) {
      Button* b = n.object->GetComponent<Button>();
      if (b && b->Enabled() && n.rect && n.group.interactable && n.group.blocksInput) candidates_.emplace_back(b);
    });
  }
  // Hit tests walk the canvases again, so they come after the walk.
  std::erase_if(candidates_, [&tree](const Ref<Button>& b) { return !b || !Reachable(tree, *b); });
}

void FocusNavigator::MoveFocus(UiTree& tree, Vec2 direction) {
  Collect(tree);
  if (candidates_.empty()) {
    focused_ = {};
    return;
  }
  // The first direction only sets a focus and does not step on from it; a zero direction keeps a
  // focus that is still valid.
  if (!Focused(tree) || direction == Vec2{0}) {
    if (!focused_) focused_ = candidates_.front();
    return;
  }
  // The nearest button ahead, straying sideways counting double.
  const Vec2 from = CentreOf(*focused_);
  Ref<Button> best;
  float bestScore = std::numeric_limits<float>::max();
  for (const Ref<Button>& b : candidates_) {
    if (b == focused_) continue;
    const Vec2 d = CentreOf(*b) - from;
    const float ahead = glm::dot(d, direction);
    // Leaves out buttons behind or level with the focus, with half a pixel of tolerance.
    if (ahead <= 0.5f) continue;
    // Going right, a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120,
    // so the farther but straighter one wins.
    const float score = ahead + 2 * std::abs(d.x * direction.y - d.y * direction.x);
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused_ = best;  // nothing that way: the focus stays
}

// The focus must be valid here. A second press key during a press adds no second finger.
void FocusNavigator::Press(std::vector<InputEvent>& out) {
  if (pressing_) return;
  pressing_ = true;
  // Kept so that the finger lifts where it went down, even if the button moves or loses the focus
  // meanwhile.
  pressAt_ = CentreOf(*focused_);
  InputEvent e;
  e.type = InputEventType::FingerDown;
  e.finger = kFocusFinger;
  e.position = pressAt_;
  out.push_back(e);
}

// Sends nothing without a press under way, as when the key down only set the focus.
void FocusNavigator::Release(std::vector<InputEvent>& out) {
  if (!pressing_) return;
  pressing_ = false;
  InputEvent e;
  e.type = InputEventType::FingerUp;
  e.finger = kFocusFinger;
  e.position = pressAt_;
  out.push_back(e);
}

void FocusNavigator::Draw(UiTree& tree, DrawList2D& list) {
  if (!active_ || !Focused(tree)) return;
  const Rect2D r = RectOf(*focused_)->ScreenRect();
  // At a height of 1080 this is 4.5, rounded to 5; at 720 and below it is 3.
  const float width = std::max(3.0f, std::round(static_cast<float>(Screen::Height()) / 240.0f));
  // Growing by one and a half widths leaves a gap of half a width between the button and the
  // frame.
  const Vec2 min = r.Min() - Vec2{width * 1.5f}, max = r.Max() + Vec2{width * 1.5f};
  const Vec2 uv{0};
  list.AddQuad(min, {max.x, min.y + width}, uv, uv, frameColour);
  list.AddQuad({min.x, max.y - width}, max, uv, uv, frameColour);
  // The sides stop short of the top and bottom bars, so a translucent colour is not laid twice at
  // the corners.
  list.AddQuad({min.x, min.y + width}, {min.x + width, max.y - width}, uv, uv, frameColour);
  list.AddQuad({max.x - width, min.y + width}, {max.x, max.y - width}, uv, uv, frameColour);
}

// Only forgets: no finger up is sent for a press under way, and a stick still pushed counts as a
// new push at its next event.
void FocusNavigator::Clear() {
  focused_ = {};
  pressing_ = false;
  pressKeys_ = 0;
  stickX_ = stickY_ = Axis{};
}

}  // namespace engine
