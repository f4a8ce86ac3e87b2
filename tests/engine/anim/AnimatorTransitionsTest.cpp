// How an animator moves between its states as the game sets parameters and fires triggers.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace engine::testing {
namespace {

// Sets parameters and triggers on animators and checks which state they are in after a given
// number of frames. The usual order is to build a controller, animate an object, step once so the
// default state is entered, then set and step again. Most states have no motion, so conditions
// alone decide, and a clip of known length is used where exit times matter. Beyond the current
// state, the tests read which triggers still wait and what the history recorded.
class AnimatorTransitions : public AnimatorFixture {
 protected:
  // A walking character: the shape the player's hands, the chickens and the monster use.
  static ControllerPtr Locomotion() {
    auto c = NewController("Locomotion");
    c->AddBool("isWalking");
    c->AddBool("isRunning");
    c->AddFloat("Speed");
    c->AddInteger("Level");
    c->AddTrigger("hit");
    // The first state added is the default, so every animator on this controller starts in Idle.
    c->AddState("Idle");
    c->AddState("Walk");
    c->AddState("Run");
    c->AddState("Fast");
    c->AddState("Level2");
    // Half a second long, so that the exit time of 1 below has something to wait for.
    c->AddState("Hit", Lasting(0.5f));
    c->AddTransition("Idle", "Walk", {When::True("isWalking")});
    c->AddTransition("Walk", "Idle", {When::False("isWalking")});
    // Run is reached through Walk and has no way in from Idle.
    c->AddTransition("Walk", "Run", {When::True("isRunning")});
    c->AddTransition("Run", "Walk", {When::False("isRunning")});
    // Entered above 5 and left below 1. Between the two limits either state stays as it is, so a
    // speed wavering around one limit does not flip it back and forth.
    c->AddTransition("Idle", "Fast", {When::Greater("Speed", 5.0)});
    c->AddTransition("Fast", "Idle", {When::Less("Speed", 1.0)});
    c->AddTransition("Idle", "Level2", {When::Equals("Level", 2)});
    c->AddTransition("Level2", "Idle", {When::NotEqual("Level", 2)});
    c->AddAnyStateTransition("Hit", {When::Trigger("hit")});
    // No conditions are needed here because there is an exit time; with neither, the transition
    // would be refused.
    c->AddTransition("Hit", "Idle", {}, {.exitTime = 1.0f});
    return c;
  }

  // A door the player opens and closes with the triggers "Open" and "Close".
  static ControllerPtr Door() {
    auto c = NewController("Door");
    c->AddTrigger("Open");
    c->AddTrigger("Close");
    c->AddState("Closed");
    c->AddState("Open");
    // Each trigger is taken in one state alone. Fired in the other one, it stays set and waits.
    c->AddTransition("Closed", "Open", {When::Trigger("Open")});
    c->AddTransition("Open", "Closed", {When::Trigger("Close")});
    return c;
  }
};

// Opens the door from OnUpdate on its second frame and notes, in OnLateUpdate, what the door shows.
class DoorUser : public Component {
 public:
  Ref<Animator> door;
  std::vector<std::string> seenInLateUpdate;

 protected:
  void OnUpdate() override {
    // The first frame is left for the animator to enter Closed, so that the second shows a real
    // change.
    if (++updates_ == 2) door->SetTrigger("Open");
  }
  void OnLateUpdate() override { seenInLateUpdate.push_back(door->CurrentStateName()); }

 private:
  int updates_ = 0;
};

TEST_F(AnimatorTransitions, ATriggerFiredInAnUpdateActsBeforeTheLateUpdatesOfThatFrame) {
  EXPECT_EQ(W().GetSystem<AnimatorSystem>(), nullptr) << "no animator, no system";
  SceneObject& object = Make("TruckDoor");
  Animator& door = Animate(object, Door());
  DoorUser& user = Make("Player").AddComponent<DoorUser>();
  user.door = &door;
  ASSERT_NE(W().GetSystem<AnimatorSystem>(), nullptr) << "the first animator brings its system";
  Step(3);
  // A frame runs updates, then animators, then late updates. If animators ran last, the second
  // entry would still be "Closed".
  EXPECT_EQ(user.seenInLateUpdate, (std::vector<std::string>{"Closed", "Open", "Open"}));
  EXPECT_EQ(W().GetSystem<AnimatorSystem>()->Count(), 1u);
}

// One step of a case: act on the animator, run that many frames, then compare the state.
struct Beat {
  std::function<void(Animator&)> act;
  int frames;
  std::string expectedState;
};
// The beats follow each other on the same animator, so each starts from the state and parameters
// the one before left.
struct TransitionCase {
  std::string name;
  std::vector<Beat> beats;
};

TEST_F(AnimatorTransitions, ParametersLeadThroughTheStatesTheControllerAllows) {
  const std::vector<TransitionCase> cases = {
      {"a bool starts the walk", {{[](Animator& a) { a.SetBool("isWalking", true); }, 1, "Walk"}}},
      {"running needs walking first", {{[](Animator& a) { a.SetBool("isRunning", true); }, 5, "Idle"}}},
      {"one transition a frame: walk, then run",
       {{[](Animator& a) {
           // Both conditions are set before the same frame, but a frame takes one transition, so
           // Walk is seen for a frame before Run.
           a.SetBool("isWalking", true);
           a.SetBool("isRunning", true);
         },
         1, "Walk"},
        {[](Animator&) {}, 1, "Run"}}},
      {"stopping walks back down",
       {{[](Animator& a) { a.SetBool("isWalking", true); }, 1, "Walk"},
        {[](Animator& a) { a.SetBool("isWalking", false); }, 1, "Idle"}}},
      {"float greater is strict", {{[](Animator& a) { a.SetFloat("Speed", 5.0f); }, 3, "Idle"}}},
      {"float above and back below",
       {{[](Animator& a) { a.SetFloat("Speed", 5.5f); }, 1, "Fast"},
        {[](Animator& a) { a.SetFloat("Speed", 3.0f); }, 3, "Fast"},
        {[](Animator& a) { a.SetFloat("Speed", 0.5f); }, 1, "Idle"}}},
      {"integer equals and not equal",
       {{[](Animator& a) { a.SetInteger("Level", 3); }, 2, "Idle"},
        {[](Animator& a) { a.SetInteger("Level", 2); }, 1, "Level2"},
        {[](Animator& a) { a.SetInteger("Level", 1); }, 1, "Idle"}}},
      {"a misspelt parameter changes nothing", {{[](Animator& a) { a.SetBool("isWalkin", true); }, 3, "Idle"}}},
      {"a parameter of another kind changes nothing", {{[](Animator& a) { a.SetFloat("isWalking", 1.0f); }, 3, "Idle"}}},
  };
  // One controller serves every case, while each case animates a new object and so starts again
  // from the default parameters.
  const ControllerPtr controller = Locomotion();
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Animator& animator = Animate(Make(c.name), controller);
    // Enters Idle first; a parameter set before this would act on the entry frame and upset the
    // frame counts of the beats.
    Step();
    ASSERT_EQ(animator.CurrentStateName(), "Idle");
    for (const Beat& beat : c.beats) {
      beat.act(animator);
      Step(beat.frames);
      EXPECT_EQ(animator.CurrentStateName(), beat.expectedState);
    }
  }
  // The log is not cleared between cases, so the warnings of the last two can be looked for here.
  EXPECT_TRUE(log_.Contains("no parameter \"isWalkin\"", LogLevel::Warning));
  EXPECT_TRUE(log_.Contains("\"isWalking\" is a bool parameter, not a float", LogLevel::Warning));
}

TEST_F(AnimatorTransitions, AWrongParameterIsWarnedAboutOnceNotEveryFrame) {
  Animator& animator = Animate(Make("Chicken"), Locomotion());
  for (int i = 0; i < 30; ++i) {
    animator.SetBool("walking", true);
    Step();
  }
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
  // An unknown name reads as false. It is asked for after the warnings are counted, so the
  // question itself cannot affect the count.
  EXPECT_FALSE(animator.GetBool("walking"));
}

TEST_F(AnimatorTransitions, ATriggerIsConsumedByTheTransitionItFires) {
  Animator& door = Animate(Make("TruckDoor"), Door());
  Step();
  door.SetTrigger("Open");
  // Setting a trigger does nothing at once; it stays set until a frame takes a transition with it.
  EXPECT_TRUE(door.IsTriggerSet("Open"));
  Step();
  EXPECT_EQ(door.CurrentStateName(), "Open");
  EXPECT_FALSE(door.IsTriggerSet("Open"));
  EXPECT_EQ(door.History().Names(AnimatorRecordKind::TriggerConsumed), std::vector<std::string>{"Open"});
  Step(10);
  EXPECT_EQ(door.CurrentStateName(), "Open") << "a consumed trigger must not fire again";
}

TEST_F(AnimatorTransitions, ATriggerWithNoWayOutOfTheStateWaitsForOne) {
  Animator& door = Animate(Make("TruckDoor"), Door());
  Step();
  door.SetTrigger("Close");  // the door is closed already: nothing can take it yet
  Step(30);
  EXPECT_EQ(door.CurrentStateName(), "Closed");
  EXPECT_TRUE(door.IsTriggerSet("Close"));

  door.SetTrigger("Open");
  // This frame takes Open alone, although Close is waiting too. One transition a frame means the
  // door is seen open before the next frame closes it.
  Step();
  EXPECT_EQ(door.CurrentStateName(), "Open");
  Step();
  EXPECT_EQ(door.CurrentStateName(), "Closed") << "the waiting Close acts as soon as the door is open";
  EXPECT_FALSE(door.IsTriggerSet("Close"));
}

TEST_F(AnimatorTransitions, AResetTriggerNoLongerWaits) {
  Animator& door = Animate(Make("TruckDoor"), Door());
  Step();
  door.SetTrigger("Close");
  door.ResetTrigger("Close");
  door.SetTrigger("Open");
  // Had the Close stayed set, the door would have shut again on the second of these frames.
  Step(5);
  EXPECT_EQ(door.CurrentStateName(), "Open");
  EXPECT_EQ(door.History().Count(AnimatorRecordKind::TriggerReset, "Close"), 1);
}

TEST_F(AnimatorTransitions, AnyStateTransitionsComeFromEveryStateAndBeforeTheStatesOwn) {
  Animator& monster = Animate(Make("BazuBazu"), Locomotion());
  Step();
  monster.SetBool("isWalking", true);
  // Two frames, one more than the change to Walk needs. The next step then goes from Walk to Run.
  Step(2);
  monster.SetBool("isRunning", true);
  Step();
  ASSERT_EQ(monster.CurrentStateName(), "Run");
  monster.SetTrigger("hit");
  monster.SetBool("isRunning", false);  // Run -> Walk holds too, but "any state" is tried first
  Step();
  EXPECT_EQ(monster.CurrentStateName(), "Hit");
  EXPECT_FALSE(monster.IsTriggerSet("hit"));
}

TEST_F(AnimatorTransitions, AnAnyStateTransitionWaitsWhileItsStatePlaysUnlessAllowedToRestartIt) {
  for (const bool allowSelf : {false, true}) {
    SCOPED_TRACE(allowSelf ? "restart allowed" : "no restart");
    auto c = NewController("Hits");
    c->AddTrigger("hit");
    c->AddState("Idle");
    c->AddState("Hit", Lasting(0.5f));
    c->AddAnyStateTransition("Hit", {When::Trigger("hit")}, {.allowSelf = allowSelf});
    c->AddTransition("Hit", "Idle", {}, {.exitTime = 1.0f});
    Animator& a = Animate(Make("Monster"), c);
    Step();
    a.SetTrigger("hit");
    // Twelve frames of 1/60 s, well before the 0.5 s motion ends, so the second hit arrives while
    // the first still plays.
    Step(12);  // 0.2 s into the hit
    a.SetTrigger("hit");
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    if (allowSelf) {
      // Without a restart the time would be above 0.2 s here, so a value under 0.05 can only come
      // from entering the state again.
      EXPECT_LT(a.StateTime(), 0.05f) << "the second hit starts the motion over";
      EXPECT_FALSE(a.IsTriggerSet("hit"));
    } else {
      EXPECT_GT(a.StateTime(), 0.2f);
      EXPECT_TRUE(a.IsTriggerSet("hit")) << "the second hit waits for the first to end";
      // About 0.57 s since the first hit. That covers the end of the 0.5 s motion, the return to
      // Idle and the waiting trigger sending it to Hit a second time.
      StepSeconds(0.35f);
      EXPECT_EQ(a.History().Count(AnimatorRecordKind::StateEntered, "Hit"), 2);
      EXPECT_FALSE(a.IsTriggerSet("hit"));
    }
  }
}

TEST_F(AnimatorTransitions, ExitTimeHoldsTheStateUntilItsMotionHasPlayed) {
  auto c = NewController("Banner");
  c->AddTrigger("in");
  c->AddBool("skip");
  c->AddState("Hidden");
  c->AddState("Showing", Lasting(0.5f));
  c->AddState("Shown");
  c->AddState("Gone");
  c->AddTransition("Hidden", "Showing", {When::Trigger("in")});
  // The exit time is a share of the motion: 0.8 of 0.5 s is 0.4 s. The condition has to hold as
  // well, and with skip set this way out comes before the one at 0.5 s.
  c->AddTransition("Showing", "Gone", {When::True("skip")}, {.exitTime = 0.8f});
  c->AddTransition("Showing", "Shown", {}, {.exitTime = 1.0f});
  Animator& banner = Animate(Make("WinBanner"), c);
  Step();
  banner.SetTrigger("in");
  banner.SetBool("skip", true);
  // 0.35 s is short of the 0.4 s mark, and the further 0.1 s passes it.
  StepSeconds(0.35f);
  EXPECT_EQ(banner.CurrentStateName(), "Showing") << "the condition holds, but 0.8 of the motion has not played";
  StepSeconds(0.1f);
  EXPECT_EQ(banner.CurrentStateName(), "Gone");

  // A second animator on the same controller has its own parameters, so skip is false here and the
  // way to Gone stays shut. It leaves at the full 0.5 s, between the two checks.
  Animator& second = Animate(Make("WinBanner2"), c);
  Step();
  second.SetTrigger("in");
  StepSeconds(0.45f);
  EXPECT_EQ(second.CurrentStateName(), "Showing");
  StepSeconds(0.1f);
  EXPECT_EQ(second.CurrentStateName(), "Shown");
}

TEST_F(AnimatorTransitions, ExitTimesPastOneWaitForWholeLoops) {
  auto bob = NewClip("bob", true);
  bob->Position("", {{0.0f, Vec3(0)}, {0.5f, Vec3(0, 1, 0)}});
  auto c = NewController("Loops");
  c->AddState("Bob", bob);
  c->AddState("Rest");
  // Counted in loops of the 0.5 s clip, 2 means 1 s. The checks at 0.9 s and 1.1 s lie on either
  // side.
  c->AddTransition("Bob", "Rest", {}, {.exitTime = 2.0f});
  Animator& a = Animate(Make("Lamp"), c);
  StepSeconds(0.9f);
  EXPECT_EQ(a.CurrentStateName(), "Bob");
  StepSeconds(0.2f);
  EXPECT_EQ(a.CurrentStateName(), "Rest");
}

TEST_F(AnimatorTransitions, ADisabledAnimatorNeitherChangesStateNorMoves) {
  auto swing = NewClip("swing");
  swing->Rotation("", {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 90, 0)}}, Ease::Linear);
  auto c = Door();
  // Door() makes a new controller on each call, so adding to this one does not reach other tests.
  // Close, which Closed had no use for, now starts the swing.
  c->AddState("Swinging", swing);
  c->AddTransition("Closed", "Swinging", {When::Trigger("Close")});
  SceneObject& object = Make("Door");
  Animator& door = Animate(object, c);
  Step();
  door.SetTrigger("Close");
  // Half a second of the 1 s swing, so the door is stopped about half way, with room left to move
  // on afterwards.
  Step(30);
  ASSERT_EQ(door.CurrentStateName(), "Swinging");
  const float yaw = Yaw(object.GetTransform());

  door.SetEnabled(false);
  door.SetTrigger("Close");  // parameters may still be set meanwhile
  Step(20);
  EXPECT_EQ(door.CurrentStateName(), "Swinging");
  EXPECT_FLOAT_EQ(Yaw(object.GetTransform()), yaw);
  EXPECT_TRUE(door.IsTriggerSet("Close"));

  door.SetEnabled(true);
  // Ten frames add about 15 degrees at 90 degrees a second. The waiting Close does not interfere,
  // since no transition leaves Swinging.
  Step(10);
  EXPECT_GT(Yaw(object.GetTransform()), yaw + 5.0f) << "it goes on from where it stopped";
}

TEST_F(AnimatorTransitions, PausedGameTimeHoldsAnimatorsButNotThoseOnRealTime) {
  auto spin = NewClip("spin", true);
  spin->Rotation("", {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 360, 0)}}, Ease::Linear);
  auto c = NewController("Fan");
  c->AddTrigger("Open");
  c->AddState("Closed");
  c->AddState("Spin", spin);
  c->AddTransition("Closed", "Spin", {When::Trigger("Open")});
  SceneObject& game = Make("Fan");
  SceneObject& button = Make("PauseButton");
  Animator& fan = Animate(game, c);
  Animator& press = Animate(button, c);
  // Takes its time from the real clock, so a time scale of zero does not hold it.
  press.useUnscaledTime = true;
  Step();

  Time::SetTimeScale(0.0f);
  fan.SetTrigger("Open");
  press.SetTrigger("Open");
  // Fifteen frames are 0.25 s of real time, a quarter of the 360 degree turn, hence 90 for the
  // button.
  Step(15);
  EXPECT_EQ(fan.CurrentStateName(), "Closed") << "a paused animator takes no transition";
  EXPECT_TRUE(fan.IsTriggerSet("Open"));
  EXPECT_EQ(press.CurrentStateName(), "Spin");
  EXPECT_NEAR(Yaw(button.GetTransform()), 90.0f, 2.0f);

  // The time scale is shared by the whole world, so it is put back to 1. The fan's trigger
  // outlasted the pause and is taken by the first running frame.
  Time::SetTimeScale(1.0f);
  Step();
  EXPECT_EQ(fan.CurrentStateName(), "Spin");
}

TEST_F(AnimatorTransitions, AnInactiveObjectsAnimatorStandsStill) {
  SceneObject& object = Make("Indicator");
  Animator& a = Animate(object, Door());
  Step();
  object.SetActive(false);
  // Set while the object is inactive, the trigger is kept, and acts in the first frame after the
  // object is switched on again.
  a.SetTrigger("Open");
  Step(5);
  EXPECT_EQ(a.CurrentStateName(), "Closed");
  object.SetActive(true);
  Step();
  EXPECT_EQ(a.CurrentStateName(), "Open");
}

TEST_F(AnimatorTransitions, HistoryAndReportTellWhatTheGameAskedFor) {
  Animator& hands = Animate(Make("Hands"), Locomotion());
  Step();
  hands.SetBool("isWalking", true);
  hands.SetBool("isWalking", true);  // no change, no record
  Step();
  for (int i = 1; i <= 100; ++i) {
    // Rises to 3.0 in 100 frames. The animator is in Walk, which has no transition on Speed, so
    // the state does not change.
    hands.SetFloat("Speed", 0.03f * static_cast<float>(i));
    Step();
  }
  hands.SetTrigger("hit");
  Step();

  const AnimatorHistory& h = hands.History();
  EXPECT_EQ(h.Count(AnimatorRecordKind::BoolChanged, "isWalking"), 1);
  EXPECT_EQ(h.Count(AnimatorRecordKind::FloatChanged, "Speed"), 1) << "a float changing each frame is one record";
  // The last four records are Speed, the trigger set, the trigger consumed and the state entered,
  // so the fourth from the end is Speed. It holds the newest value, 3.0, not the first.
  EXPECT_NEAR(h.At(h.Size() - 4).value, 3.0, 1e-5);
  EXPECT_EQ(h.Names(AnimatorRecordKind::StateEntered), (std::vector<std::string>{"Idle", "Walk", "Hit"}));
  EXPECT_EQ(AnimatorHistory::Describe(*h.Last()), "state Hit");

  ReportFields report;
  hands.Report(report);
  std::string state, history;
  bool walking = false;
  // The values are variants, and std::get throws if a field holds another kind, so a changed
  // report type fails the test too.
  for (const auto& [key, value] : report.Fields().fields) {
    if (key == "state") state = std::get<std::string>(value.value);
    if (key == "parameters")
      for (const auto& [name, v] : std::get<ReportObject>(value.value).fields)
        if (name == "isWalking") walking = std::get<bool>(v.value);
    if (key == "history")
      for (const ReportValue& line : std::get<ReportList>(value.value)) history += std::get<std::string>(line.value) + ";";
  }
  EXPECT_EQ(state, "Hit");
  EXPECT_TRUE(walking);
  // Joining the lines with semicolons lets one search check that the three records stand next to
  // each other in this order.
  EXPECT_NE(history.find("trigger hit set;trigger hit consumed;state Hit;"), std::string::npos) << history;
}

TEST_F(AnimatorTransitions, TheHistoryKeepsTheNewestRecordsOfALongRun) {
  Animator& door = Animate(Make("Door"), Door());
  Step();
  // Each round adds three records: trigger set, trigger consumed, state entered. That makes some
  // 300, enough to fill the history and push out the oldest.
  for (int i = 0; i < 100; ++i) {
    door.SetTrigger(i % 2 ? "Close" : "Open");
    Step();
  }
  const AnimatorHistory& h = door.History();
  ASSERT_EQ(h.Size(), AnimatorHistory::kCapacity);
  EXPECT_EQ(AnimatorHistory::Describe(*h.Last()), "state Closed");
  // The last round has i = 99, an odd number, so it fired Close. Its three records are the last
  // three, with the setting of the trigger first.
  EXPECT_EQ(h.At(h.Size() - 3).name, "Close");
  EXPECT_EQ(h.At(h.Size() - 3).kind, AnimatorRecordKind::TriggerSet);
}

TEST_F(AnimatorTransitions, OneControllerServesManyObjectsEachWithItsOwnState) {
  // The controller holds the definition alone; the current state and the parameter values belong
  // to each animator, so moving one chicken leaves the other idle.
  const ControllerPtr shared = Locomotion();
  Animator& a = Animate(Make("Chicken1"), shared);
  Animator& b = Animate(Make("Chicken2"), shared);
  Step();
  a.SetBool("isWalking", true);
  Step();
  EXPECT_EQ(a.CurrentStateName(), "Walk");
  EXPECT_EQ(b.CurrentStateName(), "Idle");
  EXPECT_FALSE(b.GetBool("isWalking"));
}

}  // namespace
}  // namespace engine::testing
