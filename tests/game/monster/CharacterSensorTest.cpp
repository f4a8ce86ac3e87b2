// The vision sensor: the score of what lies ahead, the cone and the range, the line of sight,
// what it never reports and the queries over the last pass.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "game/monster/CharacterSensor.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {
using engine::Vec3;
using DetectedObject = CharacterSensor::DetectedObject;

// The sensor's eye stands at (0, 1, 0) looking along +z, and tests place balls around it by angle
// and distance. Look forces a pass at once, and the queries then answer from the list that pass
// left behind. Tests of the sensor's own rhythm step the world instead.
class CharacterSensorTest : public engine::testing::WorldTest {
 protected:
  CharacterSensorTest() {
    seenLayer_ = engine::Layers::Define("Player");
    engine::SceneObject& eye = Make("Eye");
    eye.GetTransform().SetPosition({0, 1, 0});
    // The eye has a collider on the layer it watches, so the sensor could find itself and must
    // leave itself out.
    eye.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    eye.SetLayer(seenLayer_);
    sensor_ = &eye.AddComponent<CharacterSensor>();
    sensor_->layerMask = engine::LayerMask::Of(seenLayer_);
  }

  // A small ball on the seen layer, `metres` away at `degrees` off the eye's forward (+z).
  engine::SceneObject& Target(const char* name, float degrees, float metres) {
    const float rad = degrees * 3.14159265f / 180.0f;
    engine::SceneObject& o = Make(name);
    // The angle turns from +z towards +x at eye height: 0 degrees is straight ahead, 90 is to the
    // side at (metres, 1, 0), 180 is behind.
    o.GetTransform().SetPosition(Vec3(0, 1, 0) + Vec3(std::sin(rad), 0, std::cos(rad)) * metres);
    o.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    o.SetLayer(seenLayer_);
    return o;
  }
  engine::Collider* ColliderOf(const engine::SceneObject& o) { return o.GetComponent<engine::Collider>(); }
  // Returns the entry whether it is seen or not, and null when it is not listed. The pointer goes
  // into the sensor's list, so fetch it again after each pass.
  const DetectedObject* Entry(const engine::SceneObject& o) {
    for (const DetectedObject& d : sensor_->DetectedObjects())
      if (d.Collider() == ColliderOf(o)) return &d;
    return nullptr;
  }
  // Asks before each step, so something already seen costs no frame.
  bool StepUntilSeen(const engine::SceneObject& o, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (sensor_->CanSeeTarget(*ColliderOf(o))) return true;
      Step();
    }
    return false;
  }
  void Look() {
    Step();  // the colliders join the physics world
    sensor_->DetectInRange();
  }

  int seenLayer_ = -1;
  CharacterSensor* sensor_ = nullptr;
};

TEST_F(CharacterSensorTest, ScoresFallLinearlyToTheEdgesOfTheConeAndTheRange) {
  // The score starts at 100 and loses up to 35 for the angle and up to 35 for the distance, each
  // in proportion to its limit of 21. At 0.5 m ahead that is 100 - 35 * 0.5 / 21 = 99.17, and
  // halfway on both it is 100 - 17.5 - 17.5 = 65. Outside the cone it drops straight to 0.
  const struct {
    const char* what;
    float degrees, metres, visibility;
    bool seen;
  } cases[] = {
      {"ahead, near", 0, 0.5f, 99.17f, true},
      {"ahead at the end of the range", 0, 21, 65, true},
      {"halfway on both", 10.5f, 10.5f, 65, true},
      {"just outside the cone", 21.1f, 5, 0, false},
      {"behind", 180, 5, 0, false},
  };
  for (const auto& c : cases) {
    engine::SceneObject& target = Target(c.what, c.degrees, c.metres);
    Look();
    const DetectedObject* entry = Entry(target);
    // Everything on the layer within range is listed, even behind the eye. Only the score tells
    // whether it is seen.
    ASSERT_NE(entry, nullptr) << c.what << ": listed";
    EXPECT_NEAR(entry->Angle(), c.degrees, 0.01f) << c.what;
    EXPECT_NEAR(entry->Distance(), c.metres, 0.001f) << c.what;
    EXPECT_NEAR(entry->Visibility(), c.visibility, 0.01f) << c.what;
    EXPECT_EQ(sensor_->CanSeeTarget(*ColliderOf(target)), c.seen) << c.what;
    W().Destroy(target);
  }
}

TEST_F(CharacterSensorTest, AtBothLimitsTheScoreIsTheThresholdAndCountsAsSeen) {
  engine::SceneObject& target = Target("Edge", 21.0f, 21.0f);
  Look();
  const DetectedObject* entry = Entry(target);
  ASSERT_NE(entry, nullptr);
  // Both deductions in full: 100 - 35 - 35 = 30.
  EXPECT_NEAR(entry->Visibility(), 30.0f, 0.01f);
  EXPECT_TRUE(sensor_->CanSeeTarget(*ColliderOf(target)));

  // The threshold is inclusive: exactly the score is seen, a hair above it is not.
  sensor_->percentageToSee = entry->Visibility();
  EXPECT_TRUE(sensor_->CanSeeTarget(*ColliderOf(target)));
  // The next float above the score is the smallest threshold that can fail. No new pass is needed,
  // because the queries compare the stored score with the current threshold.
  sensor_->percentageToSee = std::nextafter(entry->Visibility(), 1000.0f);
  EXPECT_FALSE(sensor_->CanSeeTarget(*ColliderOf(target)));
  EXPECT_TRUE(sensor_->GetVisibleObjects().empty());
}

TEST_F(CharacterSensorTest, BeyondTheVisionRangeItIsListedButNotSeen) {
  // Shorter than the sensor range of 21, so a ball at 15 m lies between the two limits.
  sensor_->visionRange = 10;
  engine::SceneObject& target = Target("Far", 0, 15);
  Look();
  const DetectedObject* entry = Entry(target);
  ASSERT_NE(entry, nullptr) << "inside the sensor range";
  EXPECT_EQ(entry->Visibility(), 0.0f);
  EXPECT_TRUE(sensor_->GetVisibleObjects().empty());
}

TEST_F(CharacterSensorTest, SomethingInTheWayHidesIt) {
  engine::SceneObject& target = Target("Hidden", 0, 10);
  engine::SceneObject& wall = Make("Wall");  // on the default layer: in the way, never listed
  wall.GetTransform().SetPosition({0, 1, 5});
  wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.5f});
  Look();
  ASSERT_NE(Entry(target), nullptr);
  EXPECT_EQ(Entry(target)->Visibility(), 0.0f);
  EXPECT_EQ(Entry(wall), nullptr);

  W().Destroy(wall);
  Look();
  // At 10 m straight ahead: 100 - 35 * 10 / 21 = 83.33.
  EXPECT_NEAR(Entry(target)->Visibility(), 83.33f, 0.01f) << "in clear sight once the wall is gone";
}

TEST_F(CharacterSensorTest, IgnoredCollidersAndItsOwnAreNeverListed) {
  engine::SceneObject& ignored = Target("Ignored", 0, 5);
  engine::SceneObject& other = Target("Other", 5, 5);
  sensor_->ignoreList.emplace_back(ColliderOf(ignored));
  Look();
  EXPECT_EQ(Entry(ignored), nullptr);
  EXPECT_EQ(Entry(sensor_->Object()), nullptr) << "its own collider, ignoreMyself being set";
  EXPECT_NE(Entry(other), nullptr);
  // Only the third ball on the layer is left, so neither exclusion took out more than it should.
  EXPECT_EQ(sensor_->DetectedObjects().size(), 1u);
}

TEST_F(CharacterSensorTest, WithoutIgnoreMyselfItsOwnColliderIsListedUnseen) {
  engine::SceneObject* eye = nullptr;
  CharacterSensor* sensor = nullptr;
  {
    engine::WorldBatch batch(W());  // configured before it is created, as a scene sets it
    eye = &Make("OtherEye");
    eye->AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    eye->SetLayer(seenLayer_);
    sensor = &eye->AddComponent<CharacterSensor>();
    sensor->ignoreMyself = false;
    sensor->layerMask = engine::LayerMask::Of(seenLayer_);
  }
  Step();
  sensor->DetectInRange();
  bool listedOwn = false;
  // The fixture's eye is on the same layer and may be listed too, so the loop looks for this
  // sensor's own collider. It must be in the list, but with a score of 0.
  for (const DetectedObject& d : sensor->DetectedObjects())
    if (d.Collider() == eye->GetComponent<engine::Collider>()) listedOwn = d.Visibility() == 0.0f;
  EXPECT_TRUE(listedOwn);
}

TEST_F(CharacterSensorTest, VisionRangeStaysWithinOneAndTheSensorRange) {
  const struct {
    float set, kept;
  } cases[] = {{0.5f, 1}, {-3, 1}, {10, 10}, {21, 21}, {30, 21}};
  for (const auto& c : cases) {
    // The field accepts any value, and Validate brings it into the range 1 to 21, so -3 becomes 1
    // and 30 becomes 21.
    sensor_->visionRange = c.set;
    sensor_->Validate();
    EXPECT_EQ(sensor_->VisionRange(), c.kept) << c.set;
  }
  sensor_->eyesTransform = nullptr;
  sensor_->Validate();
  EXPECT_EQ(sensor_->EyesTransform(), &sensor_->Object()) << "no eye point: its own object";
}

TEST_F(CharacterSensorTest, TagQueryTakesTheFirstSeenEntryInPassOrder) {
  engine::SceneObject& a = Target("A", 0, 4);
  engine::SceneObject& b = Target("B", 10, 6);
  engine::SceneObject& behind = Target("Behind", 180, 3);
  for (engine::SceneObject* o : {&a, &b, &behind}) o->SetTag("Player");
  Look();

  // Filled with values beforehand, so that the checks below show a failed query clears the result
  // and does not just leave it alone.
  DetectedObject found(ColliderOf(a), 1, 2, 3);
  EXPECT_FALSE(sensor_->CanSeeObjectWithTag("Enemy", found));
  EXPECT_EQ(found.Collider(), nullptr);
  EXPECT_EQ(found.Angle(), 0.0f);
  EXPECT_EQ(found.Distance(), 0.0f);
  EXPECT_EQ(found.Visibility(), 0.0f);

  // The expected entry is taken from the sensor's own list, because the order of a pass is not
  // tied to distance or to the order of creation.
  const engine::Collider* firstSeen = nullptr;
  for (const DetectedObject& d : sensor_->DetectedObjects())
    if (!firstSeen && d.Visibility() >= sensor_->percentageToSee) firstSeen = d.Collider();
  ASSERT_TRUE(sensor_->CanSeeObjectWithTag("Player", found));
  EXPECT_EQ(found.Collider(), firstSeen);
  EXPECT_NE(found.Collider(), ColliderOf(behind)) << "a match that is not seen is skipped";
  EXPECT_GT(found.Visibility(), 30.0f);

  const std::vector<DetectedObject> visible = sensor_->GetVisibleObjects();
  // A scores about 93 and B about 73, while the one behind scores 0 and drops out.
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible.front().Collider(), firstSeen);
}

TEST_F(CharacterSensorTest, TypeQueryFindsTheComponentOfASeenObject) {
  // The nearest ball has no speaker and the one at 90 degrees has a speaker but is not seen, so
  // only Loud meets both conditions.
  engine::SceneObject& plain = Target("Plain", 0, 3);
  engine::SceneObject& loud = Target("Loud", 5, 8);
  engine::AudioSource& speaker = loud.AddComponent<engine::AudioSource>();
  engine::SceneObject& hidden = Target("HiddenLoud", 90, 5);
  hidden.AddComponent<engine::AudioSource>();
  Look();
  engine::AudioSource* found = nullptr;
  EXPECT_TRUE(sensor_->CanSeeObjectOfType(found));
  EXPECT_EQ(found, &speaker);
  W().Destroy(loud);
  Look();
  EXPECT_FALSE(sensor_->CanSeeObjectOfType(found));
  // A failed query must also clear the pointer left from the successful one.
  EXPECT_EQ(found, nullptr);
  EXPECT_NE(Entry(plain), nullptr);
}

TEST_F(CharacterSensorTest, QueriesAnswerFromTheLastPassFourTimesASecond) {
  Step();  // the first frame starts the periodic pass
  engine::SceneObject& target = Target("Walker", 0, 5);
  ASSERT_TRUE(StepUntilSeen(target, 0.3f)) << "a pass within a quarter second";
  target.GetTransform().SetPosition({0, 1, -5});  // behind the eye now
  // Three frames are far less than the quarter second between passes, so the old answer must still
  // stand although the target is now behind the eye.
  Step(3);
  EXPECT_TRUE(sensor_->CanSeeTarget(*ColliderOf(target))) << "still the last pass";
  StepSeconds(0.3f);
  EXPECT_FALSE(sensor_->CanSeeTarget(*ColliderOf(target)));
}

TEST_F(CharacterSensorTest, AnObjectDestroyedSinceThePassIsNoLongerReported) {
  engine::SceneObject& target = Target("Gone", 0, 5);
  Look();
  ASSERT_EQ(sensor_->GetVisibleObjects().size(), 1u);
  W().Destroy(target);
  Step();  // gone at the end of the frame, before the next pass
  // No pass has run since, so the entry is dropped because its collider is gone, not because the
  // list was rebuilt.
  EXPECT_TRUE(sensor_->GetVisibleObjects().empty());
  DetectedObject found;
  EXPECT_FALSE(sensor_->CanSeeObjectWithTag("Untagged", found));
}

}  // namespace
}  // namespace game
