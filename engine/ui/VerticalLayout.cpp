/*
 * Places the shown child rectangles from the top down and can fit its own height to them. Enabled
 * layouts register with the world's UiTree, which calls RebuildNow; RebuildTree does the same for
 * one subtree at once.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void VerticalLayout::RebuildNow() {
  UiRect* self = Object().GetComponent<UiRect>();
  if (!self) return;
  const float inner = self->Size().x - padding.left - padding.right;
  float y = padding.top;
  int placed = 0;
  for (Transform* child : GetTransform().Children()) {
    SceneObject& o = child->Object();
    if (!o.ActiveSelf() || o.IsDestroyPending()) continue;
    UiRect* r = o.GetComponent<UiRect>();
    if (!r) continue;
    // Spacing goes between rows only; skipped children add none.
    if (placed++ > 0) y += spacing;
    const Vec2 size = r->Size();
    r->Place({padding.left, y}, {controlChildWidth ? std::max(0.0f, inner) : size.x, size.y});
    y += size.y;
  }
  if (fitHeight) {
    const float height = y + padding.bottom;
    // The part of the height the anchors already give; sizeDelta holds the rest. With anchors 0 to
    // 0.5 in a parent 400 high, span is 200, so a height of 260 stores 60.
    const float span = (self->anchorMax.y - self->anchorMin.y) * self->ParentFrame().local.height;
    self->sizeDelta.y = height - span;
  }
}

void VerticalLayout::RebuildTree(SceneObject& root) {
  // Children first, so their fitted heights are known when this layout stacks them.
  for (Transform* child : root.GetTransform().Children()) RebuildTree(child->Object());
  if (root.ActiveInHierarchy())
    if (VerticalLayout* l = root.GetComponent<VerticalLayout>(); l && l->Enabled()) l->RebuildNow();
}

void VerticalLayout::OnEnable() { UiSystem::Of(GetWorld()).Tree().Add(*this); }
void VerticalLayout::OnDisable() { UiSystem::Of(GetWorld()).Tree().Remove(*this); }

}  // namespace engine
