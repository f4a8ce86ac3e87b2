#include "content/bot/BotHands.h"

#include "engine/device/InputEvent.h"

namespace content {
using namespace engine;

void BotHands::Send(InputEventType type, int finger, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.finger = finger;
  e.position = at;
  InputQueue::Push(e);
}

void BotHands::Move(Vec2 deflection) {
  if (!moveStick) return;
  const Rect2D base = moveStick->ScreenRect();
  if (glm::length(deflection) < 1e-3f) {
    if (moveAt_) Send(InputEventType::FingerUp, kMoveFinger, *moveAt_);
    moveAt_.reset();
    return;
  }
  if (!moveAt_) {
    moveAt_ = base.Centre();
    Send(InputEventType::FingerDown, kMoveFinger, *moveAt_);
  }
  // Pushed past the rim: the stick reads the direction at full length, as a thumb would.
  const float reach = base.width;
  const Vec2 target = base.Centre() + Vec2(deflection.x, -deflection.y) * reach;
  if (target != *moveAt_) {
    moveAt_ = target;
    Send(InputEventType::FingerMove, kMoveFinger, target);
  }
}

void BotHands::Drag(Vec2 pixels) {
  if (!lookPad) return;
  const Rect2D pad = lookPad->ScreenRect();
  if (lookAt_ && glm::length(*lookAt_ - lookStart_) > pad.height * 0.35f) LiftLook();
  if (!lookAt_) {
    // High on the pad, clear of the buttons over its lower part (the interact button sits on its
    // middle while something is under the crosshair, and would take the touch).
    lookStart_ = Vec2(pad.Centre().x, pad.y + pad.height * 0.2f);
    lookAt_ = lookStart_;
    Send(InputEventType::FingerDown, kLookFinger, *lookAt_);
    // The pad ignores the first drag of a touch: spend it on nothing.
    *lookAt_ += Vec2(0.01f, 0);
    Send(InputEventType::FingerMove, kLookFinger, *lookAt_);
  }
  if (glm::length(pixels) < 1e-4f) return;
  *lookAt_ += pixels;
  Send(InputEventType::FingerMove, kLookFinger, *lookAt_);
}

void BotHands::LiftLook() {
  if (lookAt_) Send(InputEventType::FingerUp, kLookFinger, *lookAt_);
  lookAt_.reset();
}

void BotHands::Tap(const UiRect& button) {
  if (tapAt_) return;
  tapAt_ = button.ScreenRect().Centre();
  Send(InputEventType::FingerDown, kTapFinger, *tapAt_);
  tapReleaseDue_ = true;
}

void BotHands::BeginFrame() {
  if (!tapAt_) return;
  if (tapReleaseDue_) {
    Send(InputEventType::FingerUp, kTapFinger, *tapAt_);
    tapAt_.reset();
    tapReleaseDue_ = false;
  }
}

void BotHands::ReleaseAll() {
  Move(Vec2(0));
  LiftLook();
  if (tapAt_) Send(InputEventType::FingerUp, kTapFinger, *tapAt_);
  tapAt_.reset();
}

}  // namespace content
