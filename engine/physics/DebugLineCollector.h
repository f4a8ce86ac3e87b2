#pragma once
// Gathers the outlines Bullet draws into our list of coloured lines. Internal to engine/physics.
#include <vector>

#include "engine/physics/BulletState.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class DebugLineCollector : public btIDebugDraw {
 public:
  explicit DebugLineCollector(std::vector<DebugLine>& out) : out_(out) {}

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    out_.push_back(DebugLine{ToVec(from), ToVec(to), Vec4(color.x(), color.y(), color.z(), 1.0f)});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

  // One object's outline; a height-field is drawn as its bounds (its triangles are far too many).
  void DrawObject(btCollisionWorld& world, const btCollisionObject& object);

 private:
  std::vector<DebugLine>& out_;
  int mode_ = DBG_DrawWireframe;
};

}  // namespace engine
