// The hand: holding at the hold point, the throw on drop, the forced drop, consuming the held
// object, and what it does when the object goes or cannot be held.
#include <gtest/gtest.h>

#include "game/interaction/PickupSettings.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace game {
namespace {

using engine::Vec3;
using testing::InteractionTest;

// Checks the hand from outside: an object goes in through Pickup and comes out by a throw, a
// forced drop, being consumed or being destroyed elsewhere. The tests then read back its parent,
// layer, scale and body, together with the drop and use buttons. Sounds are compared with a count
// taken before the action, because the counter runs on through a test, and the world is stepped
// before that count is read again.
class HandTest : public InteractionTest {
 protected:
  // A box with a body, put down out of the crosshair's way.
  engine::SceneObject& Jar(const std::string& name = "Jar", float mass = 0.5f) {
    engine::SceneObject& jar = ItemAt(name, {0, 0, 8});
    // The mass decides the throw: the expected speed is 2 divided by it, so the default 0.5 gives
    // 4.
    jar.AddComponent<engine::RigidBody>().SetMass(mass);
    return jar;
  }
  static engine::RigidBody& Body(engine::SceneObject& o) { return *o.GetComponent<engine::RigidBody>(); }
  static void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }
};

// The pose is both what the settings are given and what the held object must show; without
// settings it states the expected defaults.
struct HoldCase {
  const char* what;
  bool settings;
  Vec3 position;
  Vec3 rotation;
  Vec3 scale;
};

TEST_F(HandTest, AHeldObjectSitsAtTheHoldPointAndIsThrownAlongTheViewWhenDropped) {
  // A layer other than the default, so that restoring the old layer on drop can be told from
  // resetting it.
  const int props = engine::Layers::Define("Props");
  const HoldCase cases[] = {
      {"no settings: no offset, no rotation, scale 1", false, Vec3(0), Vec3(0), Vec3(1)},
      {"its own settings", true, Vec3(0.1f, -0.05f, 0.2f), Vec3(0, 90, 10), Vec3(0.5f)},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case ended looking along +x.
    Turn(0);
    engine::SceneObject& jar = Jar();
    jar.SetLayer(props);
    // Differs from both held scales, 1 and 0.5, so the drop has to bring it back for the later
    // check to pass.
    jar.GetTransform().SetLocalScale(Vec3(2));
    if (c.settings) {
      PickupSettings& s = jar.AddComponent<PickupSettings>();
      s.localPosition = c.position;
      s.localRotation = c.rotation;
      s.localScale = c.scale;
    }
    useButton_->SetActive(false);
    const int sounds = Sounds();

    hand_->Pickup(jar);
    EXPECT_EQ(hand_->GetCarriedObject(), &jar);
    EXPECT_EQ(jar.GetTransform().Parent(), &hold_->GetTransform());
    ExpectNear(jar.GetTransform().LocalPosition(), c.position);
    EXPECT_LT(engine::math::Angle(jar.GetTransform().LocalRotation(), engine::math::FromEuler(c.rotation)), 0.01f);
    ExpectNear(jar.GetTransform().LocalScale(), c.scale);
    EXPECT_EQ(jar.Layer(), carriedLayer_);
    EXPECT_TRUE(Body(jar).IsKinematic());
    EXPECT_TRUE(dropButton_->ActiveSelf());
    // Half a second of physics must not pull the object off the hold point, which is why the world
    // position is checked after it.
    StepSeconds(0.5f);
    EXPECT_EQ(Sounds(), sounds + 1) << "the pick-up sound";
    ExpectNear(jar.GetTransform().Position(), hold_->GetTransform().TransformPoint(c.position));
    Turn(90);  // now looking along +x
    // Switched on by hand so that the drop can be seen switching it off.
    useButton_->SetActive(true);
    // Read after the turn, which swings the held object round with the hold point; letting go must
    // not move it from there.
    const Vec3 letGoAt = jar.GetTransform().Position();
    ASSERT_TRUE(PressDrop());

    EXPECT_EQ(hand_->GetCarriedObject(), nullptr);
    EXPECT_EQ(jar.GetTransform().Parent(), nullptr);
    ExpectNear(jar.GetTransform().Position(), letGoAt);
    EXPECT_EQ(jar.Layer(), props);
    ExpectNear(jar.GetTransform().LocalScale(), Vec3(2));
    EXPECT_FALSE(Body(jar).IsKinematic());
    ExpectNear(Body(jar).Velocity(), Vec3(2.0f / 0.5f, 0, 0));  // throwForce along the hold point's forward
    EXPECT_GT(glm::length(Body(jar).AngularVelocity()), 0.0f) << "a random spin";
    EXPECT_FALSE(dropButton_->ActiveSelf());
    EXPECT_FALSE(useButton_->ActiveSelf());
    Step();
    EXPECT_EQ(Sounds(), sounds + 2) << "the drop sound";
    // The next case makes its own jar, so this one is removed at once instead of lying about in
    // the world.
    W().Destroy(jar);
    W().FlushDestroyed();
  }
}

// Nothing is dropped explicitly: the second Pickup has to let go of the first object itself, as a
// normal throw and not as a forced drop.
TEST_F(HandTest, PickingUpWhileHoldingThrowsTheFirstObject) {
  engine::SceneObject& first = Jar("First", 1.0f);
  engine::SceneObject& second = Jar("Second");
  const int sounds = Sounds();
  hand_->Pickup(first);
  hand_->Pickup(second);
  EXPECT_EQ(hand_->GetCarriedObject(), &second);
  EXPECT_EQ(first.GetTransform().Parent(), nullptr);
  EXPECT_EQ(first.Layer(), engine::Layers::kDefault);
  // The view was never turned and this jar weighs 1, so the speed is 2 / 1 along +z.
  ExpectNear(Body(first).Velocity(), Vec3(0, 0, 2));
  EXPECT_TRUE(dropButton_->ActiveSelf());
  Step();
  EXPECT_EQ(Sounds(), sounds + 3) << "pick-up, drop, pick-up";
}

TEST_F(HandTest, AForcedDropLetsGoWithoutSoundOrThrow) {
  engine::SceneObject& jar = Jar();
  hand_->Pickup(jar);
  // Gets the pick-up sound into the count before the baseline is taken.
  StepSeconds(0.2f);
  const int sounds = Sounds();
  hand_->ForceDrop();
  EXPECT_EQ(hand_->GetCarriedObject(), nullptr);
  EXPECT_EQ(jar.GetTransform().Parent(), nullptr);
  EXPECT_FALSE(Body(jar).IsKinematic());
  ExpectNear(Body(jar).Velocity(), Vec3(0));
  ExpectNear(Body(jar).AngularVelocity(), Vec3(0));
  EXPECT_FALSE(dropButton_->ActiveSelf());
  const float height = jar.GetTransform().Position().y;
  // With gravity near 9.81, half a second of free fall is about 1.2 units, well past the 0.5 asked
  // for below.
  StepSeconds(0.5f);
  EXPECT_EQ(Sounds(), sounds);
  EXPECT_LT(jar.GetTransform().Position().y, height - 0.5f) << "it falls under physics again";
}

TEST_F(HandTest, AConsumedObjectLeavesTheHandAndTheWorld) {
  engine::SceneObject& flour = Jar("Flour");
  hand_->Pickup(flour);
  Step();
  // The reference turns false when its object is gone, so it can still be asked after the step,
  // when flour itself must no longer be touched.
  const engine::Ref<engine::SceneObject> ref(&flour);
  const int sounds = Sounds();
  hand_->DestroyCarriedObject();
  EXPECT_FALSE(hand_->HasObject());
  EXPECT_FALSE(dropButton_->ActiveSelf());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Sounds(), sounds);
}

TEST_F(HandTest, AHeldObjectDestroyedElsewhereEmptiesTheHand) {
  engine::SceneObject& egg = Jar("Egg");
  hand_->Pickup(egg);
  useButton_->SetActive(true);
  W().Destroy(egg);
  EXPECT_EQ(hand_->GetCarriedObject(), nullptr) << "not offered to stations for the rest of the frame";
  // The carried object already reads as null before any step; the buttons are checked after the
  // hand has had frames to notice the loss.
  Step(2);
  EXPECT_FALSE(hand_->HasObject());
  EXPECT_FALSE(dropButton_->ActiveSelf());
  EXPECT_FALSE(useButton_->ActiveSelf());
  engine::ReportFields fields;
  hand_->Report(fields);
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(fields.Fields().fields.at(0).second.value));
}

TEST_F(HandTest, EmptyHandsIgnoreDropsAndConsuming) {
  dropButton_->SetActive(false);
  // The use button starts on because letting go of an object switches it off; if it stays on, no
  // drop took place.
  useButton_->SetActive(true);
  const int sounds = Sounds();
  hand_->Drop();
  hand_->ForceDrop();
  hand_->DestroyCarriedObject();
  Step();
  EXPECT_EQ(Sounds(), sounds);
  EXPECT_FALSE(dropButton_->ActiveSelf());
  EXPECT_TRUE(useButton_->ActiveSelf()) << "nothing was let go, so nothing changes";
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

// Each case breaks one condition for holding, and warning is a piece of the text that must then be
// logged.
struct RefusalCase {
  const char* what;
  bool removeHoldPoint;
  bool pickTheView;
  const char* warning;
};

TEST_F(HandTest, WhatCannotBeHeldIsRefusedAndTheHandKeepsWhatItHolds) {
  const RefusalCase cases[] = {
      {"no hold point", true, false, "has no hold point"},
      {"the object that carries the hold point", false, true, "cannot be carried"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have taken the hold point away, and the first pick-up below needs it.
    hand_->holdPoint = hold_;
    engine::SceneObject& held = Jar("Flour");
    hand_->Pickup(held);
    Step();
    engine::SceneObject& other = Jar("Egg");
    // Removed after the first object is in the hand, so that the refusal is tested with something
    // to keep.
    if (c.removeHoldPoint) hand_->holdPoint = nullptr;
    log_.Clear();
    const int sounds = Sounds();

    // The view carries the hold point, so hanging it there would make it its own ancestor.
    hand_->Pickup(c.pickTheView ? *view_ : other);
    Step();
    EXPECT_TRUE(log_.Contains(c.warning, engine::LogLevel::Warning));
    EXPECT_EQ(hand_->GetCarriedObject(), &held);
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(view_->GetTransform().Parent(), nullptr);
    EXPECT_EQ(other.GetTransform().Parent(), nullptr);
    // Empties the hand, so the next case's first pick-up does not throw this object.
    hand_->DestroyCarriedObject();
    W().Destroy(other);
    W().FlushDestroyed();
  }
}

TEST_F(HandTest, TheReportNamesWhatIsCarried) {
  hand_->Pickup(Jar("Wood"));
  engine::ReportFields fields;
  hand_->Report(fields);
  EXPECT_EQ(std::get<std::string>(fields.Fields().fields.at(0).second.value), "Wood");
}

}  // namespace
}  // namespace game
