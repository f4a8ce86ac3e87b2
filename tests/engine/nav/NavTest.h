/*
 * Builds small navigation scenes on top of the world test base. The helpers create named scene
 * objects, give them a transform and attach a terrain, an obstacle or an agent, while the world's
 * own navigation instance is reached through Nav. They return references to components, so a test
 * can adjust them further before stepping.
 */
#pragma once
// A headless world with a ground to walk on, boxes in the way and agents.
#include <memory>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Terrain.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

class NavTest : public WorldTest {
 protected:
  NavigationWorld& Nav() { return NavigationWorld::Of(W()); }

  // A flat square ground from (0, 0, 0) to (size, 0, size).
  Terrain& MakeGround(float size = 30.0f, int resolution = 61, float heightRange = 10.0f) {
    auto data = std::make_shared<TerrainData>(resolution, Vec3(size, heightRange, size));
    return Make("Ground").AddComponent<Terrain>(data);
  }
  NavObstacle& MakeBox(const Vec3& center, const Vec3& size) {
    SceneObject& o = Make("Box");
    o.GetTransform().SetPosition(center);
    NavObstacle& obstacle = o.AddComponent<NavObstacle>();
    // The box is centred on the object's position, so a box standing on the ground needs center.y
    // at half its height.
    obstacle.size = size;
    return obstacle;
  }
  NavAgent& MakeAgent(const std::string& name, const Vec3& position, float speed = 3.5f) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition(position);
    NavAgent& agent = o.AddComponent<NavAgent>();
    agent.speed = speed;
    return agent;
  }
  static Vec3 At(const NavAgent& agent) { return agent.GetTransform().Position(); }
  // Height is dropped, so an agent's vertical offset doesn't count: from (0, 0, 0) to (3, 5, 4)
  // gives 5.
  static float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace engine::testing
