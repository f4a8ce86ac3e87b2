#pragma once
// A headless world with a 1280 × 720 screen and one screen canvas at scale 1 (one canvas unit
// a pixel), helpers to lay out rectangles and to touch the screen through the input queue.
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

class UiFixture : public WorldTest {
 protected:
  UiFixture() {
    Screen::Set(1280, 720);
    InputQueue::Clear();
    canvasObject_ = &Make("Canvas");
    canvas_ = &canvasObject_->AddComponent<Canvas>();
    canvas_->referenceResolution = {1280, 720};
  }
  ~UiFixture() override { InputQueue::Clear(); }

  // A rectangle with its top left at `topLeft` and of `size`, in its parent's rectangle.
  UiRect& Rect(const std::string& name, Vec2 topLeft, Vec2 size, Transform* parent = nullptr) {
    SceneObject& o = Make(name, parent ? parent : &canvasObject_->GetTransform());
    UiRect& r = o.AddComponent<UiRect>();
    r.pivot = Vec2{0};  // positions name the top left corner
    r.Place(topLeft, size);
    return r;
  }
  static void Push(InputEventType type, int finger, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = at;
    InputQueue::Push(e);
  }
  void Down(int finger, Vec2 at) { Push(InputEventType::FingerDown, finger, at); }
  void Drag(int finger, Vec2 at) { Push(InputEventType::FingerMove, finger, at); }
  void Up(int finger, Vec2 at) { Push(InputEventType::FingerUp, finger, at); }
  void Key(const std::string& name, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.name = name;
    InputQueue::Push(e);
  }
  void Tap(Vec2 at, int finger = 0) {
    Down(finger, at);
    Up(finger, at);
    Step();
  }
  UiSystem& Ui() { return UiSystem::Of(W()); }
  DrawList2D Overlay() {
    DrawList2D list;
    Ui().BuildOverlay(list);
    return list;
  }

  SceneObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// Records which pointer events reached an element.
struct PointerLog {
  std::vector<std::string> events;
  std::vector<PointerEventData> data;
  void Attach(UiRect& r, const std::string& name) {
    r.onPointerDown.Add([this, name](const PointerEventData& d) { Note(name + " down", d); });
    r.onDrag.Add([this, name](const PointerEventData& d) { Note(name + " drag", d); });
    r.onPointerUp.Add([this, name](const PointerEventData& d) { Note(name + " up", d); });
    r.onPointerExit.Add([this, name](const PointerEventData& d) { Note(name + " exit", d); });
  }
  void Note(const std::string& what, const PointerEventData& d) {
    events.push_back(what + " #" + std::to_string(d.pointerId));
    data.push_back(d);
  }
};

}  // namespace engine::testing
