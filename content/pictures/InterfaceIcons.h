#pragma once
// The level interface's pictures, drawn by code and registered as picture resources:
// "Crosshair", "StickKnob", "StickRing", "TickMark", "CheckBox", "IconInteract", "IconDrop",
// "IconUse", "IconRun", "IconPause", "IconHeart", "IconCoin", "IconBullet", and the detector's signal
// "Signal0".."Signal3" (that many of its three bars lit). White shapes on
// transparent ground, so an Image's colour tints them.
namespace content {

// Registers every interface icon (calling again is harmless).
void RegisterInterfaceIcons();

}  // namespace content
