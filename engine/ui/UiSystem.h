#pragma once
// The interface's part of the frame. In the input phase it takes the device events of the
// frame (from SDL, an --input script or a test), lets the desktop adapter turn keys, mouse and
// gamepad into fingers, and sends every pointer event to the element it lands on. When the
// renderer draws, it fills the 2D list. Made on first use: content never needs to add it.
//
// Content tells the adapter where the touch controls are: for each, a list of elements of
// which the first one shown is pressed (the fixed stick, else the sticky area; a pause button
// in the game, else the resume button in the pause panel).
//
// Buttons take the keys and the gamepad (FocusNavigator) whenever no movement stick can be
// touched: on the menu, in the intro, and under a panel that covers the game (pause, game
// over). While a stick can be touched the player is walking, and the keys and the pad play.
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/core/Ref.h"
#include "engine/device/DesktopInputAdapter.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTree.h"

namespace engine {

class World;

class UiSystem : public WorldSystem {
 public:
  static UiSystem& Of(World& world);
  UiSystem();
  int Order() const override { return SystemOrder::kUi; }

  void OnInput(World& world) override;
  void OnSceneUnloading(World& world) override;

  void BindMoveStick(std::vector<Ref<UiRect>> elements);
  void BindLookPad(std::vector<Ref<UiRect>> elements);
  void BindButton(InputAction action, std::vector<Ref<UiRect>> elements);

  // Fills `list` with this frame's interface (called through Overlay2D by the renderer;
  // tests call it to see what would be drawn).
  void BuildOverlay(DrawList2D& list);
  // Records an immediate label for this frame (see UiImmediate).
  void AddImmediateLabel(const Rect2D& pixels, std::string_view text, const TextStyle& style);

  UiTree& Tree() { return tree_; }
  PointerRouter& Pointers() { return router_; }
  DesktopInputAdapter& Adapter() { return adapter_; }
  FocusNavigator& Focus() { return focus_; }
  // No movement stick can be touched now, so buttons take the keys and the pad.
  bool ButtonsTakeKeys();

 private:
  static DesktopInputAdapter::Locator FirstShown(std::vector<Ref<UiRect>> elements);

  UiTree tree_;
  PointerRouter router_;
  DesktopInputAdapter adapter_;
  FocusNavigator focus_;
  UiPainter painter_;
  std::vector<InputEvent> deviceEvents_;
  std::vector<InputEvent> pointerEvents_;
  std::vector<ImmediateLabel> immediate_;
  size_t immediateCount_ = 0;
};

}  // namespace engine
