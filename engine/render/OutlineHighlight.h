#pragma once
// Draws the silhouette of an object (and its children) in a colour while enabled: the targeting
// ray's highlight. While it exists it adds its own outline material to every mesh renderer of the
// object, after the renderer's own materials; it removes them again when it is destroyed. A
// renderer stripped back to its first material (a copy of a highlighted object) loses the line.
#include <vector>

#include "engine/core/Recycler.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;

class OutlineHighlight : public Component {
 public:
  Vec4 colour{1.0f, 0.85f, 0.2f, 1.0f};
  float width = 0.008f;  // of the distance to the camera

  void SetColour(const Vec4& c);
  // Adds the outline to renderers made after this component.
  void RefreshRenderers();
  const MaterialPtr& OutlineMaterial() const { return material_; }

  void Report(ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  MaterialPtr material_;
  RecycledVector<Ref<MeshRenderer>> renderers_;
};

}  // namespace engine
