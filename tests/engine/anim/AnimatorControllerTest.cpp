// Controller definitions that content gets wrong, and how keys are read between keyframes.
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/anim/AnimatorFixture.h"

namespace engine::testing {
namespace {

// Gives controllers and clips faulty definitions and checks both what is kept and what is logged.
// A refused definition returns or leaves the earlier state of things and writes an error, while
// dropped keys and a missing controller give a warning. Two tests put an Animator on an object and
// step the world, to show when the defaults take hold and what happens with no controller. The
// keyframe test needs no world and samples the sorted keys directly.
class AnimatorControllerDefinition : public AnimatorFixture {};

// One faulty transition: add tries it and passes on what AddTransition returned, and logged is a
// piece of the error it must leave.
struct FaultyDefinition {
  std::string name;
  std::function<bool(AnimatorController&)> add;
  std::string logged;
};

TEST_F(AnimatorControllerDefinition, AFaultyTransitionIsRefusedWithAnError) {
  // The cases go from A to B except where a state name is itself the fault, so each is refused for
  // the one reason it is named after.
  const std::vector<FaultyDefinition> cases = {
      {"unknown source", [](AnimatorController& c) { return c.AddTransition("Nowhere", "B", {When::True("flag")}); },
       "no state \"Nowhere\" to leave"},
      {"unknown destination", [](AnimatorController& c) { return c.AddTransition("A", "Nowhere", {When::True("flag")}); },
       "no state \"Nowhere\" to go to"},
      {"unknown parameter", [](AnimatorController& c) { return c.AddTransition("A", "B", {When::True("flga")}); },
       "unknown parameter \"flga\""},
      {"float tested as a bool", [](AnimatorController& c) { return c.AddTransition("A", "B", {When::True("Speed")}); },
       "the float parameter \"Speed\" cannot be tested that way"},
      {"trigger compared as a number",
       [](AnimatorController& c) { return c.AddTransition("A", "B", {When::Greater("in", 0.0)}); },
       "the trigger parameter \"in\" cannot be tested that way"},
      {"float compared for equality",
       [](AnimatorController& c) { return c.AddTransition("A", "B", {When::Equals("Speed", 1)}); },
       "cannot be tested that way"},
      {"nothing to wait for", [](AnimatorController& c) { return c.AddTransition("A", "B", {}); },
       "neither conditions nor an exit time"},
      {"negative blend",
       [](AnimatorController& c) { return c.AddTransition("A", "B", {When::Trigger("in")}, {.duration = -1.0f}); },
       "bad duration or exit time"},
  };
  for (const FaultyDefinition& f : cases) {
    SCOPED_TRACE(f.name);
    // Messages of an earlier case must not count for this one, as two of the expected texts
    // overlap. The controller is made anew for the same reason.
    log_.Clear();
    AnimatorController c("Faulty");
    c.AddBool("flag");
    c.AddFloat("Speed");
    c.AddTrigger("in");
    c.AddState("A");
    c.AddState("B");
    EXPECT_FALSE(f.add(c));
    // A refusal leaves nothing half added behind.
    EXPECT_TRUE(c.Transitions().empty());
    EXPECT_TRUE(log_.Contains(f.logged, LogLevel::Error)) << f.logged;
  }
}

TEST_F(AnimatorControllerDefinition, DuplicatesKeepTheFirstDefinition) {
  AnimatorController c("Twice");
  c.AddBool("open", true);
  c.AddFloat("open", 3.0f);
  const int first = c.AddState("Idle");
  // Adding a state again hands back the index of the first one, so a caller can still use the
  // result.
  EXPECT_EQ(c.AddState("Idle"), first);
  EXPECT_EQ(c.Parameters().size(), 1u);
  EXPECT_EQ(c.Parameters()[0].type, AnimatorParameterType::Bool);
  // One error for "open" added again as a float, one for the second "Idle".
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

TEST_F(AnimatorControllerDefinition, AnAnimatorStartsFromTheDefaultsAndTheDefaultState) {
  auto c = NewController("Defaults");
  c->AddBool("on", true);
  c->AddFloat("Speed", 2.5f);
  c->AddInteger("stage", 4);
  c->AddTrigger("go");
  c->AddState("First");
  c->AddState("Chosen");
  // Overrides the first state added, which would otherwise be where the animator starts.
  c->SetDefaultState("Chosen");
  Animator& a = Animate(Make("Thing"), c);
  EXPECT_EQ(a.CurrentStateName(), "") << "no state before its first frame";
  // The default state is entered by the first frame, not when the component is added.
  Step();
  EXPECT_EQ(a.CurrentStateName(), "Chosen");
  EXPECT_TRUE(a.GetBool("on"));
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
  EXPECT_EQ(a.GetInteger("stage"), 4);
  EXPECT_FALSE(a.IsTriggerSet("go"));
}

TEST_F(AnimatorControllerDefinition, AnAnimatorWithoutControllerIgnoresTheGameQuietlyButOnce) {
  Animator& a = Make("Bare").AddComponent<Animator>();
  for (int i = 0; i < 5; ++i) {
    a.SetTrigger("in");
    Step();
  }
  // With no controller there is no parameter to hold the trigger, so setting it five times leaves
  // nothing behind.
  EXPECT_FALSE(a.IsTriggerSet("in"));
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log_.Contains("has no controller", LogLevel::Warning));
}

TEST_F(AnimatorControllerDefinition, BadKeysAreDroppedWithAWarning) {
  AnimationClip clip("bad");
  // Only the key at 0.5 survives: one lies before time zero and one has a value that is not a
  // number. The clip's length then follows from the surviving key.
  clip.Position("", {{0.5f, Vec3(1)}, {-1.0f, Vec3(0)}, {0.0f, Vec3(NAN)}});
  clip.Float("empty", {});
  ASSERT_EQ(clip.TransformTracks().size(), 1u);
  EXPECT_EQ(clip.TransformTracks()[0].keys.size(), 1u);
  // A track without keys is not created at all, so no later code has to sample an empty one.
  EXPECT_TRUE(clip.FloatTracks().empty());
  EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}

struct SampleCase {
  std::string name;
  Ease ease;
  float time;
  float expected;
};

TEST(Keyframes, ValuesBetweenKeysFollowTheEase) {
  // Keys given out of order: the clip sorts them.
  AnimationClip clip("ramp");
  // Sorted, the keys read 0 at 0 s, 2 at 1 s and 10 at 2 s. At 1.25 s linear gives 2 + 0.25 * 8 =
  // 4. Smooth at 0.25 s gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way from 0 to 2. Times
  // outside the keys take the nearest end's value.
  clip.Float("v", {{2.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 2.0f}});
  const auto& keys = clip.FloatTracks()[0].keys;
  const std::vector<SampleCase> cases = {
      {"before the first key", Ease::Linear, -1.0f, 0.0f},
      {"after the last key", Ease::Linear, 5.0f, 10.0f},
      {"on a key", Ease::Linear, 1.0f, 2.0f},
      {"linear between keys", Ease::Linear, 1.25f, 4.0f},
      {"smooth eases in", Ease::Smooth, 0.25f, 2.0f * 0.15625f},
      {"step holds the earlier key", Ease::Step, 1.9f, 2.0f},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SampleKeys(keys, c.time, c.ease), c.expected, 1e-5f);
  }
  EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

}  // namespace
}  // namespace engine::testing
