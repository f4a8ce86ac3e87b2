#pragma once
// Whether the game wants the mouse captured (hidden, relative motion turning the view) or free
// (a pointer for the interface). The game sets it; the windowed platform follows it with the
// window's relative mouse mode, and the desktop adapter reads it to decide what a click means.
namespace engine {

class InputCapture {
 public:
  static void SetMouseCaptured(bool captured) { Captured() = captured; }
  static bool MouseCaptured() { return Captured(); }

 private:
  static bool& Captured() {
    static bool captured = false;
    return captured;
  }
};

}  // namespace engine
