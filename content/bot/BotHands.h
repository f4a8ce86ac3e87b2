#pragma once
// The bot's hands: it touches the screen as a player does. Every action becomes the pointer
// events a finger would make on the level's sticks and buttons, through the same input queue
// the devices use, so the bot exercises exactly what a person would.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/device/InputEvent.h"
#include "engine/ui/UiRect.h"

namespace content {

class BotHands {
 public:
  static constexpr int kMoveFinger = 201;
  static constexpr int kLookFinger = 202;
  static constexpr int kTapFinger = 203;

  engine::Ref<engine::UiRect> moveStick;  // the fixed stick's base
  engine::Ref<engine::UiRect> lookPad;

  // Holds the movement stick at a deflection (x right, y forward, length up to 1); zero lifts.
  void Move(engine::Vec2 deflection);
  // Drags the look pad by pixels (x right, y down the screen), lifting and touching again near
  // the pad's centre when the finger has wandered far.
  void Drag(engine::Vec2 pixels);
  void LiftLook();
  // A tap: down now, up at the next BeginFrame.
  void Tap(const engine::UiRect& button);
  // Releases a tap that went down last frame. Call once a frame before new actions.
  void BeginFrame();
  void ReleaseAll();
  bool Tapping() const { return tapAt_.has_value(); }

 private:
  static void Send(engine::InputEventType type, int finger, engine::Vec2 at);
  std::optional<engine::Vec2> moveAt_, lookAt_, tapAt_;
  engine::Vec2 lookStart_{0};
  bool tapReleaseDue_ = false;
};

}  // namespace content
