/*
 * Keeps the registered canvases and vertical layouts, and answers who is drawn, in what order, and
 * who is hit. Walk carries a UiNode down the hierarchy, each child starting from a copy of its
 * parent's frame and group state. Raycast relies on that walk running in drawing order: the last
 * match is the topmost. RebuildLayouts has to run before a walk that should see this frame's row
 * positions.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

namespace {
// An insertion sort: these lists hold a handful of canvases or layouts and are sorted every
// frame, where std::stable_sort would allocate its buffer each time.
template <typename T, typename Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
  // Swaps only while strictly less, so equal items keep their order.
  for (size_t i = 1; i < items.size(); ++i)
    for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}
}  // namespace

namespace {

template <typename T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.Get() == &item) return;
  list.push_back(Ref<T>(&item));
}

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  // Also drops references that have become null, so dead entries do not pile up.
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

bool IsHitTarget(const SceneObject& o, const UiRect& rect) {
  // Pointer handlers count before any component is looked at; a button, image or label counts only
  // while enabled, and the last two only with raycastTarget set.
  if (rect.HasPointerHandlers()) return true;
  if (const Button* b = o.GetComponent<Button>(); b && b->Enabled()) return true;
  if (const Image* i = o.GetComponent<Image>(); i && i->Enabled() && i->raycastTarget) return true;
  if (const Label* l = o.GetComponent<Label>(); l && l->Enabled() && l->raycastTarget) return true;
  return false;
}

}  // namespace

void UiTree::Add(Canvas& canvas) { AddUnique(canvases_, canvas); }
void UiTree::Remove(Canvas& canvas) { RemoveItem(canvases_, canvas); }
void UiTree::Add(VerticalLayout& layout) { AddUnique(layouts_, layout); }
void UiTree::Remove(VerticalLayout& layout) { RemoveItem(layouts_, layout); }

const std::vector<Canvas*>& UiTree::Canvases() {
  // The returned reference is to sorted_, which the next call clears and refills. A loop over it
  // must not call Canvases or Raycast, and the raw pointers should not be kept.
  sorted_.clear();
  for (const Ref<Canvas>& c : canvases_)
    if (c && c->IsActiveAndEnabled()) sorted_.push_back(c.Get());
  // World canvases first, then by sort order, keeping the order made otherwise.
  StableSortInPlace(sorted_, [](const Canvas* a, const Canvas* b) {
    if (a->mode != b->mode) return a->mode == CanvasMode::World;
    return a->sortOrder < b->sortOrder;
  });
  return sorted_;
}

void UiTree::WalkObject(SceneObject& object, const UiNode& parent, const Visitor& visit) {
  // A copy, so that this object's frame and group reach its own children but not its siblings.
  UiNode node = parent;
  node.object = &object;
  node.rect = object.GetComponent<UiRect>();
  // Without a rectangle the frame copied from the parent stays, and children are laid out against
  // that.
  if (node.rect) node.frame = node.rect->FrameIn(parent.frame);
  if (const PanelGroup* g = object.GetComponent<PanelGroup>()) g->ApplyTo(node.group);
  visit(node);
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& c = child->Object();
    if (!c.ActiveSelf() || c.IsDestroyPending() || c.GetComponent<Canvas>()) continue;  // a canvas inside is a root of its own
    WalkObject(c, node, visit);
  }
}

void UiTree::Walk(Canvas& canvas, const Visitor& visit) {
  SceneObject& root = canvas.Object();
  // The root is checked through its whole hierarchy because its ancestors are not walked; below it
  // ActiveSelf is enough, since inactive parents are never descended into.
  if (!root.ActiveInHierarchy()) return;
  UiNode node;
  node.object = &root;
  node.rect = root.GetComponent<UiRect>();
  node.canvas = &canvas;
  // The root's frame comes from the canvas itself, not from a parent frame as in WalkObject.
  node.frame = UiRect::CanvasFrame(&canvas);
  if (const PanelGroup* g = root.GetComponent<PanelGroup>()) g->ApplyTo(node.group);
  visit(node);
  for (Transform* child : root.GetTransform().Children()) {
    SceneObject& c = child->Object();
    if (!c.ActiveSelf() || c.IsDestroyPending() || c.GetComponent<Canvas>()) continue;
    WalkObject(c, node, visit);
  }
}

Ref<UiRect> UiTree::Raycast(Vec2 pixels) {
  UiRect* top = nullptr;
  for (Canvas* canvas : Canvases()) {
    if (canvas->mode != CanvasMode::Screen || canvas->ScaleFactor() <= 0) continue;
    Walk(*canvas, [&](const UiNode& n) {
      if (!n.rect || !n.rect->Enabled() || !n.group.blocksInput) return;
      // Later nodes are drawn over earlier ones, so overwriting top leaves the topmost hit across
      // all screen canvases. A group that blocks no input makes its elements transparent to the
      // pointer.
      if (IsHitTarget(*n.object, *n.rect) && n.frame.Mapped().Contains(pixels)) top = n.rect;
    });
  }
  // Climbs from the hit to the first object that can respond, so a press on a button's label
  // reaches the button. The canvas object itself is still tested before the climb stops there.
  for (Transform* t = top ? &top->GetTransform() : nullptr; t; t = t->Parent()) {
    SceneObject& o = t->Object();
    UiRect* r = o.GetComponent<UiRect>();
    if (r && (r->HasPointerHandlers() || o.GetComponent<Button>())) return Ref<UiRect>(r);
    if (o.GetComponent<Canvas>()) break;
  }
  return {};
}

void UiTree::RebuildLayouts() {
  layoutOrder_.clear();
  for (const Ref<VerticalLayout>& l : layouts_) {
    if (!l || !l->IsActiveAndEnabled()) continue;
    int depth = 0;
    // Depth is the number of ancestors, so a nested layout has a larger one than the layout around
    // it.
    for (const Transform* t = l->GetTransform().Parent(); t; t = t->Parent()) ++depth;
    layoutOrder_.push_back({depth, l.Get()});
  }
  // Deepest first, since a layout with fitHeight changes its own height, which the layout around
  // it then reads. With depths 2, 4 and 3 the order is 4, 3, 2.
  StableSortInPlace(layoutOrder_, [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [depth, layout] : layoutOrder_) layout->RebuildNow();
}

}  // namespace engine
