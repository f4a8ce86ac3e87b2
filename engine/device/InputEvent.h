#pragma once
// Device input as the platform delivers it: from SDL in the window, from an --input script,
// or injected by tests. The interface layer turns these into pointer events for the game.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class InputEventType {
  KeyDown,
  KeyUp,
  MouseMove,         // relative motion of the (captured) mouse: delta in pixels
  MouseButtonDown,   // position in pixels, origin top left; button 1 left, 2 middle, 3 right
  MouseButtonUp,
  MousePosition,     // absolute pointer position in pixels
  FingerDown,        // position in pixels, finger id
  FingerMove,
  FingerUp,
  PadAxis,           // axis name (leftx lefty rightx righty lefttrigger righttrigger), value -1..1
  PadButtonDown,     // button name as SDL's game controller names it (a, b, x, y, start, ...)
  PadButtonUp,
  FocusGained,
  FocusLost,
  Resized,           // position = new size in pixels
  Quit,
};

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  std::string name;  // key name as SDL names it ("W", "Left Shift", "Escape"), pad axis or button
  Vec2 position{0};
  Vec2 delta{0};
  int finger = 0;
  int button = 1;
  float value = 0.0f;
};

// Events collected by the platform during a frame, handled in the world's input phase.
class InputQueue {
 public:
  static void Push(InputEvent e) { Events().push_back(std::move(e)); }
  // Takes every queued event (the queue is left empty).
  static void Drain(std::vector<InputEvent>& out) {
    out.clear();
    out.swap(Events());
    Taken() = out;
  }
  // What the last Drain took: this frame's device events, for the few keys that no control
  // stands for (a diagnostics toggle). The interface drains once a frame, in the input phase.
  static const std::vector<InputEvent>& LastDrained() { return Taken(); }
  static void Clear() {
    Events().clear();
    Taken().clear();
  }

 private:
  static std::vector<InputEvent>& Events() {
    static std::vector<InputEvent> events;
    return events;
  }
  static std::vector<InputEvent>& Taken() {
    static std::vector<InputEvent> taken;
    return taken;
  }
};

}  // namespace engine
