// A sound behind a wall is muffled, one in the open is clear, and the change glides.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ambient/SoundOcclusion.h"
#include "tests/game/ambient/AmbientFixture.h"

namespace game::testing {
namespace {
using engine::Vec3;

// Places a looping growl 12 units in front of the listener and puts walls between or beside them.
// The tests step the world until SoundOcclusion has moved the source's gains, then compare these
// with its own settings, so retuning those settings does not break the expected values. Both the
// plain answer from Blocked and the gradual change it leads to are checked.
class Occlusion : public AmbientTest {
 protected:
  Occlusion() {
    source_ = &Make("Creature").AddComponent<engine::AudioSource>();
    source_->GetTransform().SetPosition({0, 0, 12});
    source_->clip = ClipOf("growl", 60);
    source_->loop = true;
    source_->Play();
    walls_ = &Make("Walls").AddComponent<SoundOcclusion>();
    walls_->sources = {engine::Ref<engine::AudioSource>(source_)};
    W().Find("Ears")->GetTransform().SetPosition({0, 1.7f, 0});
  }
  engine::SceneObject& Wall(const Vec3& at, const Vec3& size) {
    engine::SceneObject& wall = Make("Wall");
    wall.GetTransform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
    return wall;
  }
  engine::AudioSource* source_ = nullptr;
  SoundOcclusion* walls_ = nullptr;
};

TEST_F(Occlusion, AWallBetweenMuffles) {
  struct Case {
    const char* what;
    Vec3 at, size;
    bool muffled;
  };
  const Case cases[] = {
      {"open ground", Vec3(0), Vec3(0), false},
      {"a house wall between", {0, 1.5f, 6}, {6, 3, 0.3f}, true},
      {"a wall off to the side", {5, 1.5f, 6}, {2, 3, 0.3f}, false},
      {"a low fence under the line", {0, 0.3f, 6}, {6, 0.6f, 0.1f}, false},
      {"the creature's own body", {0, 1.0f, 12}, {0.5f, 2.0f, 0.5f}, false},
  };
  for (const Case& c : cases) {
    // A zero width marks the case without a wall.
    engine::SceneObject* wall = c.size.x > 0 ? &Wall(c.at, c.size) : nullptr;
    // The gains glide, so the exact comparisons below hold only once the glide has finished.
    StepSeconds(1.0f);
    SCOPED_TRACE(c.what);
    // The line falls from 1.7 to 1.0 and is at 1.35 halfway, above the fence's top at 0.6. The
    // creature's own box surrounds the end point and must not count as a wall.
    EXPECT_EQ(walls_->Blocked(Vec3(0, 1.7f, 0), Vec3(0, 1.0f, 12)), c.muffled);
    EXPECT_FLOAT_EQ(source_->occlusion.gain, c.muffled ? walls_->occludedGain : 1.0f);
    EXPECT_FLOAT_EQ(source_->occlusion.highFrequencyGain, c.muffled ? walls_->occludedTreble : 1.0f);
    EXPECT_FLOAT_EQ(source_->HeardVolume(), source_->occlusion.gain) << "what the listener hears follows";
    if (wall) W().Destroy(*wall);
    // Lets the sound clear again, so that the next case does not start muffled.
    StepSeconds(1.0f);
  }
}

TEST_F(Occlusion, TheMufflingGlidesInAndOut) {
  engine::SceneObject& wall = Wall({0, 1.5f, 6}, {6, 3, 0.3f});
  // A full glide covers 1 - occludedGain in glideSeconds, so one frame may cover only its share of
  // that. The small extra allows for rounding.
  const float maxStep = (1.0f - walls_->occludedGain) * kFrame / walls_->glideSeconds + 1e-5f;
  float last = 1.0f, largest = 0.0f;
  const auto watch = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Step();
      largest = std::max(largest, std::abs(source_->occlusion.gain - last));
      // Kept across both calls of watch, so the first frame after the wall goes is measured too.
      last = source_->occlusion.gain;
    }
  };
  watch(1.0f);
  EXPECT_FLOAT_EQ(last, walls_->occludedGain);
  W().Destroy(wall);
  watch(1.0f);
  EXPECT_FLOAT_EQ(last, 1.0f);
  EXPECT_LE(largest, maxStep);
}

TEST_F(Occlusion, AGoneSourceIsPassedOver) {
  W().Destroy(source_->Object());
  walls_->sources.push_back({});
  StepSeconds(0.5f);
  // The list now holds a destroyed source and an empty reference; index 0 is the destroyed one and
  // 7 lies past the end. Both must read as fully clear.
  EXPECT_FLOAT_EQ(walls_->Clearness(0), 1.0f);
  EXPECT_FLOAT_EQ(walls_->Clearness(7), 1.0f);
}

}  // namespace
}  // namespace game::testing
