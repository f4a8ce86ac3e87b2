/*
 * Turns the frame's device events into pointer events and delivers them to interface elements,
 * then fills the 2D list when the renderer asks. OnInput drains the device queue, lets focus
 * navigation and then the desktop adapter append to one shared pointer list, and routes that list
 * against freshly placed layouts. Immediate labels gather in reused slots between one OnInput and
 * the next, and BuildOverlay paints them with the tree.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSprites.h"

namespace engine {

UiSystem& UiSystem::Of(World& world) {
  if (UiSystem* s = world.GetSystem<UiSystem>()) return *s;
  return world.AddSystem<UiSystem>();
}

UiSystem::UiSystem() {
  UiSprites::Register();
  // The builder captures nothing and looks the system up in the world it is given, so a world
  // without one adds nothing to the list.
  Overlay2D::SetBuilder([](World& world, DrawList2D& list) {
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->BuildOverlay(list);
  });
}

void UiSystem::OnInput(World& world) {
  (void)world;
  immediateCount_ = 0;  // last frame's immediate labels have been drawn
  InputQueue::Drain(deviceEvents_);
  pointerEvents_.clear();
  if (!deviceEvents_.empty() || focus_.HasFocus()) {
    tree_.RebuildLayouts();
    focus_.Process(deviceEvents_, ButtonsTakeKeys(), tree_, pointerEvents_);
  }
  // Runs in frames without device events too, and on unscaled time, so the game's time scale does
  // not change its step.
  adapter_.Process(deviceEvents_, Time::UnscaledDeltaTime(), pointerEvents_);
  if (pointerEvents_.empty()) return;
  tree_.RebuildLayouts();  // hit tests see the rows where they will be drawn
  for (const InputEvent& e : pointerEvents_) router_.Handle(e, tree_);
  // Comes after the routing loop, so events of the same frame are delivered before the pointers
  // are released.
  for (const InputEvent& e : deviceEvents_)
    if (e.type == InputEventType::FocusLost) router_.ReleaseAll(tree_);
}

bool UiSystem::ButtonsTakeKeys() {
  const std::optional<Vec2> stick = adapter_.MoveStickPoint();
  // Raycast also finds nothing when a plain panel covers the stick's centre, which hands the keys
  // to the buttons.
  return !stick || !tree_.Raycast(*stick);
}

void UiSystem::OnSceneUnloading(World& world) {
  (void)world;
  focus_.Clear();
  router_.ReleaseAll(tree_);
  pointerEvents_.clear();
  // What this appends is not routed: ReleaseAll above has dealt with the router, and OnInput
  // clears the list first.
  adapter_.ReleaseAll(pointerEvents_);  // the fingers it held are gone with the old scene
}

DesktopInputAdapter::Locator UiSystem::FirstShown(std::vector<Ref<UiRect>> elements) {
  // The list is searched anew at each call, so the answer follows elements being shown, hidden or
  // destroyed; earlier entries win.
  return [elements = std::move(elements)]() -> std::optional<Vec2> {
    for (const Ref<UiRect>& r : elements)
      if (r && r->IsActiveAndEnabled() && !r->Object().IsDestroyPending()) return r->ScreenRect().Centre();
    return std::nullopt;
  };
}

void UiSystem::BindMoveStick(std::vector<Ref<UiRect>> elements) { adapter_.SetMoveStick(FirstShown(std::move(elements))); }
void UiSystem::BindLookPad(std::vector<Ref<UiRect>> elements) { adapter_.SetLookPad(FirstShown(std::move(elements))); }
void UiSystem::BindButton(InputAction action, std::vector<Ref<UiRect>> elements) {
  adapter_.SetButton(action, FirstShown(std::move(elements)));
}

void UiSystem::BuildOverlay(DrawList2D& list) {
  painter_.Build(tree_, router_, immediate_, immediateCount_, list);
  focus_.Draw(tree_, list);
}

void UiSystem::AddImmediateLabel(const Rect2D& pixels, std::string_view text, const TextStyle& style) {
  // immediateCount_, not the vector's size, tells how many labels are live; the vector grows only
  // when the frame needs more slots than it has.
  if (immediateCount_ == immediate_.size()) immediate_.emplace_back();
  ImmediateLabel& l = immediate_[immediateCount_++];
  l.rect = pixels;
  l.text.assign(text);  // the slot's string keeps its capacity from frame to frame
  l.style = style;
}

}  // namespace engine
