#pragma once
// The interface's own pictures, drawn by code and registered as picture resources:
// "Crosshair", "StickKnob", "StickRing", "TickMark", "CheckBox", "IconInteract", "IconDrop",
// "IconUse", "IconRun", "IconPause", "IconHeart", "IconCoin", "IconBullet", "White".
// White shapes on transparent ground, so an Image's colour tints them.
namespace engine {

class UiSprites {
 public:
  static void Register();
};

}  // namespace engine
