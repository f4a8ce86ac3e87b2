// An egg that breaks while it lies on open ground leaves its broken shell on the ground, whichever
// way the egg lay: the shell is made where the egg was and must not sink through the terrain.

#include "engine/scene/Terrain.h"
#include "game/kitchen/EggBreaker.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

class GroundHoldsItemsTest : public testing::LevelFixture {
 protected:
  float Surface(const Vec3& p) { return W().Find("Terrain")->GetComponent<Terrain>()->SampleHeight(p); }
  void ExpectOnGround(const SceneObject& item, const char* what) {
    const Vec3 p = item.GetTransform().Position();
    EXPECT_GT(p.y, Surface(p) - 0.05f) << what << " sank into the ground at (" << p.x << ", " << p.z << ")";
    EXPECT_LT(p.y, Surface(p) + 0.5f) << what << " is not on the ground";
  }
  SceneObject* NearestShell() {  // the hens' broken eggs lie about the level too
    SceneObject* nearest = nullptr;
    for (SceneObject* o : W().FindAllWithTag("Pickable"))
      if (o->Name() == "BrokenEgg" && glm::distance(o->GetTransform().Position() * Vec3(1, 0, 1), at) < 1.0f) nearest = o;
    return nearest;
  }
  Vec3 at{9.0f, 0, -28.4f};  // open ground south of the farmhouse
};

TEST_F(GroundHoldsItemsTest, AnEggBrokenWhereItLiesLeavesItsShellOnTheGround) {
  const float tilts[] = {0.0f, 60.0f, 90.0f};
  for (float tilt : tilts) {
    SCOPED_TRACE(::testing::Message() << "egg tilted " << tilt << " degrees");
    SceneObject* egg = W().Instantiate("Egg", {at.x, Surface(at) + 0.3f, at.z}, math::FromEuler({tilt, 0, 0}));
    ASSERT_NE(egg, nullptr);
    egg->GetComponent<game::EggBreaker>()->delayToEnableBreak = 100;  // it breaks when we say
    StepSeconds(1.5f);  // at rest on the ground
    ASSERT_FALSE(egg->GetComponent<game::EggBreaker>()->IsBroken());
    egg->GetComponent<game::EggBreaker>()->Break();
    Step();
    SceneObject* shell = NearestShell();
    ASSERT_NE(shell, nullptr);
    StepSeconds(2.0f);
    ExpectOnGround(*shell, "the broken egg");
    W().Destroy(*shell);
    Step();
  }
}

}  // namespace
}  // namespace content
