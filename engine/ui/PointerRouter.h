#pragma once
// Sends pointer events to the elements they land on. A finger that goes down on an element
// owns it until it lifts: drag and up go there even when the finger has left it, or the
// element moved away. Leaving the element it is over sends that element an exit, and so does
// lifting. Events for a finger that is not down (an up without a down, an unknown id) are
// ignored; a second down for a finger that is already down first lifts it.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/device/InputEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UiRect;
class UiTree;

class PointerRouter {
 public:
  // Handles one FingerDown, FingerMove or FingerUp (others are ignored).
  void Handle(const InputEvent& event, UiTree& tree);
  // Lifts every finger that is down where it is (focus lost, scene change).
  void ReleaseAll(UiTree& tree);

  bool IsDown(int pointerId) const { return Find(pointerId) != nullptr; }
  // The current position of a finger that is down.
  std::optional<Vec2> Position(int pointerId) const;
  // The element a finger pressed, while it is down.
  Ref<UiRect> PressTarget(int pointerId) const;
  // Some finger pressed this element and is over it now.
  bool IsPressing(const UiRect& rect) const;
  int DownCount() const { return static_cast<int>(pointers_.size()); }

 private:
  struct Pointer {
    int id = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Ref<UiRect> target;
    Ref<UiRect> over;
  };
  Pointer* Find(int id);
  const Pointer* Find(int id) const;
  void Down(int id, Vec2 position, UiTree& tree);
  void Move(Pointer& p, Vec2 position, UiTree& tree);
  void Up(int id, Vec2 position, UiTree& tree);
  static PointerEventData Data(const Pointer& p, Vec2 delta);

  std::vector<Pointer> pointers_;
};

}  // namespace engine
