#pragma once
// Keeps a floating panel over a station out of sight when a wall stands between it and the
// view: a few times a second rays go from the main camera to the panel's middle and its two
// side edges, and the panel fades out (its group's opacity) once every ray is stopped, and in
// again once one gets through. Only the level's fixed parts hide a panel: loose things that
// fall and roll (a bowl, a dough, a box) do not, nor the station that carries the panel (its
// parent's colliders), nor the player.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class PanelGroup;
}  // namespace engine

namespace game {

class PanelSightline : public engine::Component {
 public:
  float checkInterval = 0.2f;  // seconds between two looks
  float fadeSeconds = 0.25f;   // from shown to hidden and back

  // Whether the last look found a clear line to the panel.
  bool InSight() const { return inSight_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool Look();
  bool ClearLine(const engine::Vec3& eye, const engine::Vec3& target);
  bool Ignored(const engine::Collider& collider) const;

  engine::Ref<engine::PanelGroup> group_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::SceneObject> player_;
  const engine::SceneObject* view_ = nullptr;  // the camera of the last look
  std::vector<engine::RaycastHit> hits_;       // kept from look to look
  float untilLook_ = 0;
  bool looked_ = false;
  bool inSight_ = true;
};

}  // namespace game
