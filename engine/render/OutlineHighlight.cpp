/*
 * Shares one outline material among the mesh renderers of an object and its children, so a single
 * change of colour or visibility reaches them together. OnCreate builds the material hidden and
 * hands it out; enabling and disabling only flip its visible flag. OnDestroy takes it back out of
 * the lists it was added to.
 */
#include "engine/render/OutlineHighlight.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void OutlineHighlight::OnCreate() {
  material_ = MakeRecycledShared<Material>();
  material_->outline = true;
  material_->unlit = true;
  material_->useVertexColour = false;
  material_->colour = colour;
  material_->outlineWidth = width;
  material_->visible = false;  // OnEnable shows it
  RefreshRenderers();
}

void OutlineHighlight::RefreshRenderers() {
  if (!material_) return;
  thread_local std::vector<MeshRenderer*> found;  // kept: loose items with outlines come and go
  found.clear();
  Object().GetComponentsInChildren<MeshRenderer>(found, true);
  for (MeshRenderer* r : found) {
    // RefreshRenderers may run again after children are added: a renderer already holding the
    // material must not draw the outline twice.
    if (std::find(r->materials.begin(), r->materials.end(), material_) != r->materials.end()) continue;
    r->materials.push_back(material_);
    renderers_.emplace_back(r);
  }
}

void OutlineHighlight::SetColour(const Vec4& c) {
  colour = c;
  if (material_) material_->colour = c;
}

void OutlineHighlight::OnEnable() {
  if (!material_) return;
  material_->colour = colour;
  material_->outlineWidth = width;
  material_->visible = true;
}

void OutlineHighlight::OnDisable() {
  if (material_) material_->visible = false;
}

void OutlineHighlight::OnDestroy() {
  for (const Ref<MeshRenderer>& r : renderers_) {
    // Skips references that no longer lead to a renderer.
    if (!r) continue;
    auto& list = r->materials;
    list.erase(std::remove(list.begin(), list.end(), material_), list.end());
  }
  renderers_.clear();
}

void OutlineHighlight::Report(ReportFields& fields) const { fields.Set("on", IsActiveAndEnabled()); }

}  // namespace engine
