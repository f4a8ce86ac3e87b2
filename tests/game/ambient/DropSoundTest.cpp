// The impact sound: silent at the first contact, silent below the speed threshold, and from
// there as loud as the impact is hard, on its own positional source.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/ambient/DropSound.h"
#include "tests/game/ambient/AmbientFixture.h"

namespace game {
namespace {

using engine::Vec3;

class DropSoundTest : public testing::AmbientTest {
 protected:
  DropSoundTest() {
    engine::WorldBatch batch(W());
    engine::SceneObject& floor = Make("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize(Vec3(20, 1, 20));
    crate_ = &Make("Crate");
    crate_->GetTransform().SetPosition({0, 0.2f, 0});
    crate_->AddComponent<engine::BoxCollider>().SetSize(Vec3(0.4f));
    body_ = &crate_->AddComponent<engine::RigidBody>();
    drop_ = &crate_->AddComponent<DropSound>();
    drop_->dropClip = testing::ClipOf("knock", 5);
  }
  // A contact at `speed`, as the physics reports it.
  static engine::Collision Hit(float speed) {
    engine::Collision c;
    c.relativeVelocity = Vec3(0.6f, -0.8f, 0) * speed;
    return c;
  }
  // Holds the crate in the air, where only the contacts a test makes reach it.
  void Float() {
    body_->SetUseGravity(false);
    crate_->GetTransform().SetPosition({0, 5, 0});
    Step();
  }
  // Lifts the crate `height` above the floor at rest and lets it fall until it has landed.
  void DropFrom(float height) {
    crate_->GetTransform().SetPosition({0, 0.2f + height, 0});
    body_->SetVelocity(Vec3(0));
    StepSeconds(std::sqrt(2 * height / 9.81f) + 0.3f);
  }

  engine::SceneObject* crate_ = nullptr;
  engine::RigidBody* body_ = nullptr;
  DropSound* drop_ = nullptr;
};

TEST_F(DropSoundTest, ItsOwnSourceIsPositionalWithinSevenUnitsAndQuietAtFirst) {
  Step();
  engine::AudioSource* source = drop_->Source();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source, crate_->GetComponent<engine::AudioSource>());
  EXPECT_EQ(source->spatialBlend, 1);
  EXPECT_EQ(source->maxDistance, 7);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(DropSoundTest, TheLevelRisesFromTheThresholdToFullTenUnitsPerSecondAboveIt) {
  const struct {
    float speed;
    bool plays;
    float volume;
  } cases[] = {{0.99f, false, 0}, {1, true, 0.2f}, {6, true, 0.6f}, {11, true, 1}, {30, true, 1}};
  Float();
  drop_->OnCollisionEnter(Hit(20));  // the first contact
  EXPECT_TRUE(drop_->hasLanded);
  EXPECT_FALSE(drop_->Source()->IsPlaying()) << "the first contact is silent, however hard";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    drop_->Source()->Stop();
    drop_->Source()->volume = 0;
    drop_->OnCollisionEnter(Hit(c.speed));
    EXPECT_EQ(drop_->Source()->IsPlaying(), c.plays);
    if (c.plays) {
      EXPECT_NEAR(drop_->Source()->volume, c.volume, 1e-5f);
    }
  }
}

TEST_F(DropSoundTest, OwnLevelsAndThresholdAreUsedAndNoClipMeansSilence) {
  drop_->minVolume = 0.5f;
  drop_->maxVolume = 0.7f;
  drop_->velocityThreshold = 4;
  EXPECT_NEAR(drop_->VolumeFor(4), 0.5f, 1e-5f);
  EXPECT_NEAR(drop_->VolumeFor(9), 0.6f, 1e-5f);
  EXPECT_NEAR(drop_->VolumeFor(14), 0.7f, 1e-5f);
  Float();
  drop_->OnCollisionEnter(Hit(5));
  drop_->dropClip = nullptr;
  drop_->OnCollisionEnter(Hit(10));
  EXPECT_FALSE(drop_->Source()->IsPlaying());
}

TEST_F(DropSoundTest, ACrateThatSettlesIsSilentAndADropLaterKnocksByItsSpeed) {
  StepSeconds(1);
  EXPECT_TRUE(drop_->hasLanded) << "it settled on the floor it started on";
  EXPECT_EQ(Voices(), 0);
  DropFrom(3);
  EXPECT_EQ(Voices(), 1);
  const float impact = std::sqrt(2 * 9.81f * 3);
  EXPECT_NEAR(drop_->Source()->volume, drop_->VolumeFor(impact), 0.05f);
}

TEST_F(DropSoundTest, WithoutARigidBodyItWarnsNamingTheObject) {
  engine::SceneObject& post = Make("Post");
  post.AddComponent<DropSound>();
  EXPECT_TRUE(log_.Contains("\"Post\"", engine::LogLevel::Warning));
  EXPECT_NE(post.GetComponent<engine::AudioSource>(), nullptr);
}

}  // namespace
}  // namespace game
