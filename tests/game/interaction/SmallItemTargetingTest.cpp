// Small pick-ups a little off the crosshair are still offered: a ring of rays round the centre
// finds them, with the same reach and layers, each ray stopping at its first hit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/interaction/InteractionFixture.h"

namespace game {
namespace {

using testing::InteractionTest;
using testing::kEyeHeight;

const engine::Vec3 kEggSize(0.09f, 0.12f, 0.09f);

class SmallItemTest : public InteractionTest {
 public:
  // A box collider of `size` centred at `offset` from the eye (x right, y up, z ahead).
  engine::SceneObject& Box(const std::string& name, const engine::Vec3& offset, const engine::Vec3& size,
                           const std::string& tag) {
    engine::WorldBatch batch(W());
    engine::SceneObject& o = Make(name);
    o.SetTag(tag);
    o.GetTransform().SetPosition(engine::Vec3(0, kEyeHeight, 0) + offset);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  engine::SceneObject& Egg(const engine::Vec3& offset) {
    return Box("Egg", offset, kEggSize, InteractionController::kPickableTag);
  }
  // A wall across the view whose near face is `distance` ahead, from x = `left` to x = `right`.
  void Wall(float distance, float left = -2.0f, float right = 2.0f) {
    Box("Wall", {(left + right) * 0.5f, 0, distance + 0.05f}, {right - left, 2.0f, 0.1f}, "Untagged");
  }
};

struct NearMissCase {
  const char* what;
  std::function<void(SmallItemTest&)> arrange;
  const char* offered;  // the name the crosshair offers; "" for nothing
};

class NearMissTest : public SmallItemTest, public ::testing::WithParamInterface<NearMissCase> {};

const NearMissCase kCases[] = {
    {"an egg a little right of the centre", [](SmallItemTest& t) { t.Egg({0.08f, 0, 2}); }, "Egg"},
    {"an egg a little below the centre", [](SmallItemTest& t) { t.Egg({0, -0.085f, 1.5f}); }, "Egg"},
    {"an egg well off the centre", [](SmallItemTest& t) { t.Egg({0.3f, 0, 2}); }, ""},
    {"an egg a little off the centre but beyond reach", [](SmallItemTest& t) { t.Egg({0.08f, 0, 3.2f}); }, ""},
    {"an egg a little off the centre behind a wall",
     [](SmallItemTest& t) {
       t.Wall(1);
       t.Egg({0.08f, 0, 2});
     },
     ""},
    {"an egg past the edge of the wall the crosshair is on",
     [](SmallItemTest& t) {
       t.Wall(1, -2, 0.03f);
       t.Egg({0.08f, 0, 2});
     },
     ""},
    {"an egg in front of the wall the crosshair is on",
     [](SmallItemTest& t) {
       t.Wall(2.7f);
       t.Egg({0.08f, 0, 2});
     },
     "Egg"},
    {"an egg a little off the centre on the untargeted layer",
     [](SmallItemTest& t) { t.Egg({0.08f, 0, 2}).SetLayer(t.untargetedLayer_); }, ""},
    {"a small box that is not a pick-up a little off the centre",
     [](SmallItemTest& t) { t.Box("Stone", {0.08f, 0, 2}, kEggSize, "Untagged"); }, ""},
    {"an egg a little off the centre with the ring switched off",
     [](SmallItemTest& t) {
       t.aim_->assistRadius = 0;
       t.Egg({0.08f, 0, 2});
     },
     ""},
    {"a station under the crosshair before an egg beside it",
     [](SmallItemTest& t) {
       SmallItemTest::Station(t.Box("Bowl", {0, 0, 2.2f}, engine::Vec3(0.4f), "Untagged"), true);
       t.Egg({0.08f, 0, 1});
     },
     "Bowl"},
};

TEST_P(NearMissTest, TheCrosshairForgivesASmallMiss) {
  GetParam().arrange(*this);
  Step(2);
  EXPECT_EQ(TargetName(), GetParam().offered);
  EXPECT_EQ(interactButton_->ActiveSelf(), *GetParam().offered != '\0');
}

INSTANTIATE_TEST_SUITE_P(Cases, NearMissTest, ::testing::ValuesIn(kCases), testing::CaseName<NearMissCase>);

TEST_F(SmallItemTest, ANearMissIsPickedUpAndOutlinedLikeAHit) {
  engine::SceneObject& egg = Egg({0.08f, 0, 2});
  egg.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Make({1, 1, 1, 1}));
  egg.AddComponent<engine::OutlineHighlight>().SetEnabled(false);
  Step(2);
  EXPECT_TRUE(Outlined(egg));
  EXPECT_TRUE(PressInteract());
  EXPECT_EQ(CarriedName(), "Egg");
}

}  // namespace
}  // namespace game
