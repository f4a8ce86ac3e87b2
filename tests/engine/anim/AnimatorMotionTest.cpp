// The motions the states play: keyframes reached, loops, blends, named children, setters, events.
#include <string>
#include <vector>

#include "tests/engine/anim/AnimatorFixture.h"

namespace engine::testing {
namespace {

// Builds clips into controller states, puts an Animator on an object, steps the world and reads
// the pose or the bound values. Transform tracks find their target by a path below the animated
// object, with the empty path meaning the object itself. Float and colour tracks go to setters
// bound by channel name, and events go to their own function and to animationEvent. Triggers are
// set between steps and taken by a later step. The door tests step once first, so that the
// animator has entered its default state before a trigger arrives.
class AnimatorMotion : public AnimatorFixture {
 protected:
  // A door whose hinge swings open over 0.6 s on "Open" and back on "Close".
  ControllerPtr SwingingDoor(float blend = 0.0f) {
    auto closed = NewClip("closed");
    // A single key is a fixed pose. This clip turns the hinge and touches neither its position nor
    // the door's scale, which lets the tests see what a state leaves alone.
    closed->Rotation("Frame/Hinge", {{0.0f, Vec3(0)}});
    auto open = NewClip("open");
    // Linear swing makes the angle easy to predict: 100 degrees in 0.6 s. Position and scale are
    // checked after the swing has ended, so their ease does not matter to the tests.
    open->Rotation("Frame/Hinge", {{0.0f, Vec3(0)}, {0.6f, Vec3(0, 100, 0)}}, Ease::Linear)
        .Position("Frame/Hinge", {{0.0f, Vec3(0)}, {0.6f, Vec3(0, 0.1f, 0)}})
        .Scale("", {{0.0f, Vec3(1)}, {0.6f, Vec3(1.2f)}});
    auto c = NewController("Door");
    c->AddTrigger("Open");
    c->AddTrigger("Close");
    c->AddState("Closed", closed);
    c->AddState("Open", open);
    c->AddTransition("Closed", "Open", {When::Trigger("Open")}, {.duration = blend});
    c->AddTransition("Open", "Closed", {When::Trigger("Close")}, {.duration = blend});
    return c;
  }

  // The door object with its frame and hinge children.
  SceneObject& DoorObject(std::string name = "TruckDoor") {
    SceneObject& door = Make(std::move(name));
    SceneObject& frame = Make("Frame", &door.GetTransform());
    Make("Hinge", &frame.GetTransform());
    return door;
  }
  // Dereferences what Find returns, so it is for doors that have the frame and hinge; the test
  // without them reads the door itself.
  static Transform& Hinge(SceneObject& door) { return *door.GetTransform().Find("Frame/Hinge"); }
};

TEST_F(AnimatorMotion, AOnceMotionReachesItsLastKeysAndHoldsThem) {
  SceneObject& door = DoorObject();
  Animator& a = Animate(door, SwingingDoor());
  Step();
  a.SetTrigger("Open");
  StepSeconds(0.3f);
  EXPECT_NEAR(Yaw(Hinge(door)), 50.0f, 2.0f) << "half way through a linear swing";
  // 0.8 s in all, past the 0.6 s of the motion, so the last keys are reached exactly and the
  // tolerance can be tight.
  StepSeconds(0.5f);
  EXPECT_NEAR(Yaw(Hinge(door)), 100.0f, 1e-3f);
  EXPECT_NEAR(Hinge(door).LocalPosition().y, 0.1f, 1e-6f);
  EXPECT_NEAR(door.GetTransform().LocalScale().x, 1.2f, 1e-6f);
  StepSeconds(2.0f);
  EXPECT_NEAR(Yaw(Hinge(door)), 100.0f, 1e-3f) << "a once motion holds its last pose";

  a.SetTrigger("Close");
  // With a blend of zero the new pose is fully there after one frame.
  Step();
  EXPECT_NEAR(Yaw(Hinge(door)), 0.0f, 1e-3f);
  EXPECT_NEAR(door.GetTransform().LocalScale().x, 1.2f, 1e-6f) << "what the closed pose does not animate stays";
}

TEST_F(AnimatorMotion, ALoopingMotionStartsAgainAtItsEnd) {
  auto bob = NewClip("bob", true);
  // The set length makes the loop longer than its keys. If it ended at the last key, 1.5 s would
  // be half way up again, at 1, and not held at 2.
  bob->Position("", {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 2, 0)}}, Ease::Linear).SetLength(2.0f);
  auto c = NewController("Hands");
  c->AddState("Bob", bob);
  SceneObject& hands = Make("Hands");
  Animate(hands, c);
  StepSeconds(0.5f);
  EXPECT_NEAR(hands.GetTransform().LocalPosition().y, 1.0f, 1e-3f);
  StepSeconds(1.0f);
  EXPECT_NEAR(hands.GetTransform().LocalPosition().y, 2.0f, 1e-3f) << "held between the last key and the set length";
  StepSeconds(1.0f);
  EXPECT_NEAR(hands.GetTransform().LocalPosition().y, 1.0f, 1e-3f) << "2.5 s into a 2 s loop is 0.5 s in";
}

TEST_F(AnimatorMotion, EulerKeysTurnAWholeCircle) {
  auto spin = NewClip("whisk", true);
  // 0 and 360 degrees are the same orientation, so blending the two as rotations would not move at
  // all. The angles themselves are interpolated, and 0.75 s gives 270.
  spin->Rotation("", {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 360, 0)}}, Ease::Linear);
  auto c = NewController("Whisk");
  c->AddState("Spin", spin);
  SceneObject& whisk = Make("Whisk");
  Animate(whisk, c);
  StepSeconds(0.75f);
  // Compares the orientations and not the angles, because 270 degrees may be read back as -90.
  EXPECT_LT(math::Angle(whisk.GetTransform().LocalRotation(), math::FromEuler(Vec3(0, 270, 0))), 0.5f);
}

TEST_F(AnimatorMotion, ATransitionDurationBlendsFromThePoseItLeft) {
  SceneObject& door = DoorObject();
  Animator& a = Animate(door, SwingingDoor(0.6f));
  StepSeconds(1.0f);
  a.SetTrigger("Open");
  StepSeconds(0.3f);
  // The open motion is at 50 degrees, blended half way in from the closed 0.
  EXPECT_TRUE(a.InTransition());
  EXPECT_NEAR(Yaw(Hinge(door)), 25.0f, 3.0f);
  // Swing and blend both take 0.6 s, so after 0.7 s neither is still under way.
  StepSeconds(0.4f);
  EXPECT_FALSE(a.InTransition());
  EXPECT_NEAR(Yaw(Hinge(door)), 100.0f, 1e-3f);

  a.SetTrigger("Close");
  // Half the blend from the 100 degrees it left to the closed 0 gives 50.
  StepSeconds(0.3f);
  EXPECT_NEAR(Yaw(Hinge(door)), 50.0f, 3.0f) << "closing blends back from fully open";
}

TEST_F(AnimatorMotion, AnInterruptedBlendCarriesOnFromWhereItWas) {
  SceneObject& door = DoorObject();
  Animator& a = Animate(door, SwingingDoor(0.6f));
  Step();
  a.SetTrigger("Open");
  StepSeconds(0.3f);
  // About 25 degrees, with both the swing and its blend half done. The new blend has to start from
  // this shown pose; starting from the open motion's own 50 degrees would be a visible jump.
  const float reached = Yaw(Hinge(door));
  a.SetTrigger("Close");
  // One frame is 1/36 of the 0.6 s blend, under a degree of the 25, so the tolerance of 2 leaves
  // room for it.
  Step();
  EXPECT_NEAR(Yaw(Hinge(door)), reached, 2.0f) << "no jump when a blend is cut short";
  StepSeconds(0.7f);
  EXPECT_NEAR(Yaw(Hinge(door)), 0.0f, 1e-3f);
}

TEST_F(AnimatorMotion, AMissingChildIsWarnedAboutOnceAndTheRestStillMoves) {
  SceneObject& door = Make("DoorWithoutHinge");  // no Frame/Hinge
  Animator& a = Animate(door, SwingingDoor());
  Step();
  // The missing path is used by tracks of both states and looked for at each entry, yet a single
  // warning is expected over all the rounds.
  for (int i = 0; i < 3; ++i) {
    a.SetTrigger("Open");
    StepSeconds(0.7f);
    a.SetTrigger("Close");
    StepSeconds(0.1f);
  }
  EXPECT_EQ(a.History().Count(AnimatorRecordKind::StateEntered, "Open"), 3);
  EXPECT_NEAR(door.GetTransform().LocalScale().x, 1.2f, 1e-6f) << "the object's own track still plays";
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log_.Contains("no child \"Frame/Hinge\"", LogLevel::Warning));
}

TEST_F(AnimatorMotion, AChildMadeLaterIsFoundWhenTheStateIsEnteredAgain) {
  SceneObject& door = Make("Door");
  Animator& a = Animate(door, SwingingDoor());
  Step();
  // The animator entered Closed while these children did not exist. The swing works because
  // entering Open looks up the paths again and does not keep the earlier failure.
  SceneObject& frame = Make("Frame", &door.GetTransform());
  SceneObject& hinge = Make("Hinge", &frame.GetTransform());
  a.SetTrigger("Open");
  StepSeconds(0.7f);
  EXPECT_NEAR(Yaw(hinge.GetTransform()), 100.0f, 1e-3f);
}

TEST_F(AnimatorMotion, ADestroyedChildIsLeftAloneWithoutACrash) {
  SceneObject& door = DoorObject();
  Animator& a = Animate(door, SwingingDoor());
  Step();
  a.SetTrigger("Open");
  // Five frames are well inside the 0.6 s swing, so the hinge is being written to when its parent
  // is destroyed.
  Step(5);
  W().Destroy(door.GetTransform().Find("Frame")->Object());
  // Runs past the end of the swing with its target gone, then Close shows that the states still
  // change.
  Step(60);
  a.SetTrigger("Close");
  Step(5);
  EXPECT_EQ(a.CurrentStateName(), "Closed");
}

TEST_F(AnimatorMotion, FloatAndColourTracksReachTheirTargetsThroughBoundSetters) {
  auto fadeIn = NewClip("fadeIn");
  fadeIn->Float("opacity", {{0.0f, 0.0f}, {0.3f, 1.0f}})
      .Color("tint", {{0.0f, Vec4(1, 1, 1, 1)}, {0.3f, Vec4(1, 0.97f, 0.16f, 1)}});
  auto c = NewController("Counter");
  c->AddTrigger("add");
  c->AddState("Idle");
  c->AddState("Flash", fadeIn);
  c->AddTransition("Idle", "Flash", {When::Trigger("add")});
  // Starts at a value no key holds, so a setter that was never called can be told from one that
  // wrote 0.
  float opacity = -1.0f;
  Vec4 tint(0);
  Animator& a = Animate(Make("MoneyText"), c);
  a.BindFloat("opacity", [&](float v) { opacity = v; });
  a.BindColor("tint", [&](Vec4 v) { tint = v; });
  Step();
  EXPECT_FLOAT_EQ(opacity, -1.0f) << "nothing written before the state plays";
  a.SetTrigger("add");
  StepSeconds(0.15f);
  // Half way between the keys both a linear and a smooth ramp give 0.5.
  EXPECT_NEAR(opacity, 0.5f, 0.05f);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(opacity, 1.0f);
  EXPECT_NEAR(tint.y, 0.97f, 1e-6f);
  EXPECT_NEAR(tint.z, 0.16f, 1e-6f);
}

TEST_F(AnimatorMotion, AFloatBlendStartsFromTheTargetsOwnValue) {
  auto show = NewClip("show");
  show->Float("opacity", {{0.0f, 1.0f}});
  auto c = NewController("Panel");
  c->AddTrigger("in");
  c->AddState("Idle");
  c->AddState("Shown", show);
  c->AddTransition("Idle", "Shown", {When::Trigger("in")}, {.duration = 0.4f});
  float alpha = 0.2f;
  Animator& a = Animate(Make("TaskPanel"), c);
  // The getter tells the blend where to start. It reads the variable the setter writes, so the
  // start has to be taken once at the transition and not again each frame.
  a.BindFloat("opacity", [&](float v) { alpha = v; }, [&] { return alpha; });
  Step();
  a.SetTrigger("in");
  StepSeconds(0.2f);
  // Half of the 0.4 s blend from 0.2 to 1 gives 0.2 + 0.5 * 0.8 = 0.6. A blend from 0 would give
  // 0.5.
  EXPECT_NEAR(alpha, 0.6f, 0.03f);
}

TEST_F(AnimatorMotion, AnUnboundChannelIsWarnedAboutOnce) {
  auto fade = NewClip("fade", true);
  fade->Float("opacity", {{0.0f, 0.0f}, {0.1f, 1.0f}});
  auto c = NewController("Overlay");
  c->AddState("Fade", fade);
  Animate(Make("Blood"), c);
  // The 0.1 s clip goes round about ten times in this second, and still warns once.
  StepSeconds(1.0f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log_.Contains("nothing is bound to \"opacity\"", LogLevel::Warning));
}

TEST_F(AnimatorMotion, EventsAreCalledAsTheMotionPassesThem) {
  std::vector<std::string> heard;
  auto walk = NewClip("walk", true);
  // The first event has its own function and is also sent to animationEvent, in that order; the
  // second has no function and reaches animationEvent alone.
  walk->SetLength(1.0f)
      .AddEvent(0.0f, "LeftFoot", [&](Animator& a) { heard.push_back(a.Object().Name() + ":left"); })
      .AddEvent(0.5f, "RightFoot");
  auto hit = NewClip("hit");
  hit->SetLength(0.4f).AddEvent(0.2f, "Smoke");
  auto c = NewController("Monster");
  c->AddTrigger("hit");
  c->AddState("Walk", walk);
  c->AddState("Hit", hit);
  c->AddAnyStateTransition("Hit", {When::Trigger("hit")});
  Animator& a = Animate(Make("BazuBazu"), c);
  a.animationEvent.Add([&](std::string_view name) { heard.emplace_back(name); });

  StepSeconds(2.25f);  // the walk loop: 0, 0.5, 1, 1.5, 2
  // The event at time 0 is called when the state starts and again each time the loop comes round.
  // Stopping at 2.25 s keeps clear of the events at 2 and 2.5.
  EXPECT_EQ(heard, (std::vector<std::string>{"BazuBazu:left", "LeftFoot", "RightFoot", "BazuBazu:left", "LeftFoot",
                                             "RightFoot", "BazuBazu:left", "LeftFoot"}));
  heard.clear();
  // Hit is entered before the walk reaches 2.5 s, so no further RightFoot is heard. Nothing leads
  // out of Hit, and its clip stays at its end for the rest of the time.
  a.SetTrigger("hit");
  StepSeconds(2.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"Smoke"}) << "a once motion calls its event once";
}

TEST_F(AnimatorMotion, AnEventMayChangeTheAnimatorThatCalledIt) {
  auto c = NewController("Bowl");
  c->AddTrigger("next");
  auto first = NewClip("first");
  // The trigger is set while the animator is in the middle of its own update, and has to be kept
  // for the transition that follows.
  first->SetLength(0.2f).AddEvent(0.1f, "done", [](Animator& a) { a.SetTrigger("next"); });
  c->AddState("First", first);
  c->AddState("Second");
  c->AddTransition("First", "Second", {When::Trigger("next")});
  auto other = NewController("Other");
  other->AddState("Only");
  Animator& a = Animate(Make("MixingBowl"), c);
  StepSeconds(0.2f);
  EXPECT_EQ(a.CurrentStateName(), "Second");

  auto swap = NewClip("swap");
  // Replaces the controller while one of its clips is still calling the event. The lambda holds
  // its own pointer to the new controller, and the animator must not go on with the state it was
  // playing.
  swap->AddEvent(0.0f, "swap", [other](Animator& self) { self.SetController(other); });
  auto swapping = NewController("Swapping");
  swapping->AddState("Swap", swap);
  Animator& b = Animate(Make("Swapper"), swapping);
  Step(3);
  EXPECT_EQ(b.CurrentStateName(), "Only");
}

TEST_F(AnimatorMotion, ASpeedParameterScalesTheStatesMotion) {
  auto bob = NewClip("bob", true);
  bob->Position("", {{0.0f, Vec3(0)}, {2.0f, Vec3(0, 2, 0)}}, Ease::Linear);
  auto c = NewController("Hands");
  c->AddFloat("Speed", 1.0f);
  // The two speeds multiply: 0.5 * 3 plays 1.5 s of the clip in one second, and the keys rise one
  // unit per second, hence 1.5. A product below zero counts as standing still, not as playing
  // backwards.
  c->AddState("Walk", bob, {.speed = 0.5f, .speedParameter = "Speed"});
  SceneObject& hands = Make("Hands");
  Animator& a = Animate(hands, c);
  a.SetFloat("Speed", 3.0f);
  StepSeconds(1.0f);
  EXPECT_NEAR(hands.GetTransform().LocalPosition().y, 1.5f, 1e-3f);
  a.SetFloat("Speed", -2.0f);
  StepSeconds(0.5f);
  EXPECT_NEAR(hands.GetTransform().LocalPosition().y, 1.5f, 1e-3f) << "a negative speed holds the motion";
}

}  // namespace
}  // namespace engine::testing
