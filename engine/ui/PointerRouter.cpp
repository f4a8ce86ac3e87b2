/*
 * Tracks the fingers that are down and turns their events into down, drag, exit, up and click
 * calls on elements. Down stores the element hit as both target and over; Move changes only over,
 * and Up takes the entry out before it calls anyone. Handlers may change the list of fingers, so
 * the code works on copies once it has called one.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// A hidden or disabled element hears nothing, even from the finger that owns it.
bool Listening(const Ref<UiRect>& r) { return r && r->IsActiveAndEnabled(); }

}  // namespace

// The result points into a vector and is good only until a finger is added or removed.
PointerRouter::Pointer* PointerRouter::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

const PointerRouter::Pointer* PointerRouter::Find(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

PointerEventData PointerRouter::Data(const Pointer& p, Vec2 delta) {
  return PointerEventData{p.position, delta, p.id, p.pressPosition};
}

void PointerRouter::Handle(const InputEvent& e, UiTree& tree) {
  switch (e.type) {
    case InputEventType::FingerDown: Down(e.finger, e.position, tree); break;
    case InputEventType::FingerMove:
      if (Pointer* p = Find(e.finger)) Move(*p, e.position, tree);
      break;
    case InputEventType::FingerUp: Up(e.finger, e.position, tree); break;
    default: break;
  }
}

void PointerRouter::Down(int id, Vec2 position, UiTree& tree) {
  // The old press ends at its last known position, so its target hears the up before the new down.
  if (Pointer* old = Find(id)) Up(id, old->position, tree);
  Pointer p;
  p.id = id;
  p.position = p.pressPosition = position;
  p.target = p.over = tree.Raycast(position);
  pointers_.push_back(p);
  // Handlers may add or lift fingers: work on a copy and look the pointer up again after.
  if (Listening(p.target)) p.target->onPointerDown.Invoke(Data(p, Vec2{0}));
}

void PointerRouter::Move(Pointer& pointer, Vec2 position, UiTree& tree) {
  const Vec2 delta = position - pointer.position;
  pointer.position = position;
  const int id = pointer.id;
  const Ref<UiRect> now = tree.Raycast(position);
  // An exit handler may move or remove the entry that `pointer` refers to, so what follows uses
  // this copy.
  const Pointer snapshot = pointer;
  if (pointer.over != now) {
    const Ref<UiRect> left = pointer.over;
    // Set before the exit is sent, so a handler that asks IsPressing gets the new answer.
    pointer.over = now;
    if (Listening(left)) left->onPointerExit.Invoke(Data(snapshot, delta));
  }
  // The exit handler may have lifted the finger, and no drag should follow its up.
  if (Find(id) && Listening(snapshot.target)) snapshot.target->onDrag.Invoke(Data(snapshot, delta));
}

void PointerRouter::Up(int id, Vec2 position, UiTree& tree) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
  if (it == pointers_.end()) return;
  Pointer p = *it;
  // Erased before any handler runs, so IsDown is already false for them and a nested Up for this
  // finger does nothing.
  pointers_.erase(it);
  const Vec2 delta = position - p.position;
  p.position = position;
  const PointerEventData data = Data(p, delta);
  // Taken before the up handler runs, so elements it moves or hides do not change what counts as a
  // click.
  const Ref<UiRect> under = tree.Raycast(position);
  if (Listening(p.target)) p.target->onPointerUp.Invoke(data);
  // A click is a press and a release on the same button.
  if (p.target && under == p.target)
    if (Button* b = p.target->Object().GetComponent<Button>()) b->Click();
  // Goes to the last element the finger was known to be over, which can differ from the one under
  // the lift.
  if (Listening(p.over)) p.over->onPointerExit.Invoke(data);
}

// Each Up removes one entry, and the front is read anew each round because handlers may change the
// list.
void PointerRouter::ReleaseAll(UiTree& tree) {
  while (!pointers_.empty()) Up(pointers_.front().id, pointers_.front().position, tree);
}

std::optional<Vec2> PointerRouter::Position(int id) const {
  if (const Pointer* p = Find(id)) return p->position;
  return std::nullopt;
}

Ref<UiRect> PointerRouter::PressTarget(int id) const {
  if (const Pointer* p = Find(id)) return p->target;
  return {};
}

// Both must match: a finger that slid off, or slid in from another element, does not count.
bool PointerRouter::IsPressing(const UiRect& rect) const {
  for (const Pointer& p : pointers_)
    if (p.target.Get() == &rect && p.over.Get() == &rect) return true;
  return false;
}

}  // namespace engine
