/*
 * Keeps an object's layer, its activity and the components it owns, and tells the world when
 * activity changes or a component is attached. An object's activity in the hierarchy is cached: it
 * combines its own flag with its parent's cached result, so changes must run from parent to child.
 */
#include "engine/scene/SceneObject.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Relaxed order is enough, as the count guards no other data.
std::atomic<uint64_t> gLayerChanges{0};
}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kMaxLayers) {
    Log::Warning(Str("object \"", name_, "\": layer ", layer, " does not exist, kept ", layer_));
    return;
  }
  // Setting the same layer again is not counted, so readers see no false change.
  if (layer != layer_) gLayerChanges.fetch_add(1, std::memory_order_relaxed);
  layer_ = layer;
}

uint64_t SceneObject::LayerChanges() { return gLayerChanges.load(std::memory_order_relaxed); }

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.Children()) child->Object().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  // With the parent off, a child whose own flag is on reads inactive; switching the parent on
  // brings it back without touching that flag.
  const bool now = activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    world_->OnObjectActivityChanged(*this, now);
  }
  // Children follow after their parent (parents are enabled first, disabled first too).
  const RecycledVector<Transform*> children = transform_.Children();  // a handler may re-parent
  // The walk goes on even if this object did not change; unaffected descendants send no notice.
  for (Transform* child : children) child->Object().RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // Set before the world is told, because component code reaches its transform and world through
  // object_.
  component->object_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(c);
}

}  // namespace engine
