/*
 * Builds animation controllers out of keyframes written in code. Each builder makes its clips,
 * adds a state per clip under the clip's own name, and joins the states by triggers, bools or exit
 * times, so transitions refer to clip names. Tracks address children by their path under the
 * animated object, and an empty path means that object itself. Parts are hidden by scaling them to
 * zero, while the dough's appearance and the roller's callback hang on clip events.
 */
#include "content/level/KitchenMotions.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace content {
using namespace engine;

namespace {
using Clip = std::shared_ptr<AnimationClip>;
Clip MakeClip(const char* name, bool loop = false) { return std::make_shared<AnimationClip>(name, loop); }

// An event that switches on the animator's child `path` (a dough that can now be taken).
std::function<void(Animator&)> ShowChild(std::string path) {
  // The path is captured by value because the function runs after this call has returned. A
  // missing child is passed over.
  return [path](Animator& a) {
    if (Transform* t = a.GetTransform().Find(path)) t->Object().SetActive(true);
  };
}

// A state per trigger, entered from any state.
void TriggeredStates(AnimatorController& c, std::initializer_list<std::pair<const char*, Clip>> states) {
  // States take their clips' names, so those must differ within one controller. Callers add the
  // resting state themselves, before these.
  for (const auto& [trigger, clip] : states) {
    c.AddTrigger(trigger);
    c.AddState(clip->name, clip);
    c.AddAnyStateTransition(clip->name, {When::Trigger(trigger)});
  }
}
}  // namespace

std::shared_ptr<const AnimatorController> BowlController() {
  const Vec3 none(0), full(1);
  auto empty = MakeClip("BowlEmpty");
  empty->Scale("FlourIn", {{0, none}}).Scale("EggIn", {{0, none}}).Scale("Spinner", {{0, none}});
  auto flour = MakeClip("BowlFlour");
  flour->Scale("FlourIn", {{0, none}, {0.3f, Vec3(1.2f)}, {0.5f, full}}).Rotation("Shell", {{0, Vec3(0)}, {0.15f, {0, 0, 4}}, {0.4f, Vec3(0)}});
  auto egg = MakeClip("BowlEgg");
  egg->Scale("EggIn", {{0, none}, {0.25f, full}}).Rotation("Shell", {{0, Vec3(0)}, {0.15f, {3, 0, 0}}, {0.35f, Vec3(0)}});
  auto whisk = MakeClip("BowlWhisk");
  const float t = kWhiskingSeconds;
  // Step easing keeps the spinner at full size until it vanishes at 2.4 s, instead of shrinking
  // it. Linear easing keeps its speed even: 6 turns in 2.4 s, or 2.5 a second. The egg is gone at
  // 1.2 s, the flour at 2.4 s, and the event comes 0.7 s after that.
  whisk->Scale("Spinner", {{0, full}, {t - 0.1f, full}, {t, none}}, Ease::Step)
      .Rotation("Spinner", {{0, {15, 0, 0}}, {t, {15, 360 * 6, 0}}}, Ease::Linear)
      .Scale("FlourIn", {{0, full}, {t, none}})
      .Scale("EggIn", {{0, full}, {t * 0.5f, none}})
      // The dough is ready once the whisk has been laid back on its stand.
      .AddEvent(kDoughReadySeconds, "DoughReady", ShowChild("Dough"));
  auto c = std::make_shared<AnimatorController>("MixingBowl");
  c->AddState(empty->name, empty);
  TriggeredStates(*c, {{"flour", flour}, {"egg", egg}, {"whisk", whisk}});
  return c;
}

std::shared_ptr<const AnimatorController> RollerController(std::function<void(Animator&)> rolled) {
  const Vec3 none(0), full(1);
  const float t = kRollingSeconds;
  auto idle = MakeClip("BoardIdle");
  idle->Scale("Pin", {{0, none}}).Scale("HalfRolled", {{0, none}});
  // The pin rolls back and forth over the dough, turning as it goes.
  const auto rolling = [&](const char* name) {
    auto clip = MakeClip(name);
    // With t = 0.9 the pin goes from z -0.15 to 0.15 by about 0.3 s, is back by about 0.6 s and
    // ends at 0.1. Its spin about x reverses with the travel: up to 200 degrees, back to 0, then
    // on to 150.
    clip->Scale("Pin", {{0, full}, {t - 0.05f, full}, {t, none}}, Ease::Step)
        .Position("Pin", {{0, {0, 0.07f, -0.15f}}, {t * 0.33f, {0, 0.06f, 0.15f}}, {t * 0.66f, {0, 0.06f, -0.15f}}, {t, {0, 0.07f, 0.1f}}})
        .Rotation("Pin", {{0, {0, 90, 0}}, {t * 0.33f, {200, 90, 0}}, {t * 0.66f, {0, 90, 0}}, {t, {150, 90, 0}}}, Ease::Linear);
    return clip;
  };
  auto first = rolling("BoardRoll1");
  first->Scale("HalfRolled", {{0, none}, {t * 0.5f, Vec3(0.7f)}, {t, full}});
  auto second = rolling("BoardRoll2");
  // Starts at full size, where the first rolling ends, and reaches zero at 0.9 s, just as `rolled`
  // is called. The first clip carries no callback.
  second->Scale("HalfRolled", {{0, full}, {t, none}}).AddEvent(t, "Rolled", std::move(rolled));
  auto c = std::make_shared<AnimatorController>("DoughRoller");
  c->AddState(idle->name, idle);
  TriggeredStates(*c, {{"1", first}, {"2", second}});
  return c;
}

std::shared_ptr<const AnimatorController> ChickenController() {
  const auto gait = [](const char* name, float period, float swing, float flap) {
    auto clip = MakeClip(name, true);
    const float h = period * 0.5f;
    // The legs swing in opposite phase, and the head thrusts forward twice a period: at about 0.11
    // s and 0.34 s of the 0.45 s walk. First and last keys match, so the loop closes without a
    // jump.
    clip->Rotation("LegL", {{0, {swing, 0, 0}}, {h, {-swing, 0, 0}}, {period, {swing, 0, 0}}})
        .Rotation("LegR", {{0, {-swing, 0, 0}}, {h, {swing, 0, 0}}, {period, {-swing, 0, 0}}})
        .Position("Body/Head", {{0, {0, 0.14f, 0.13f}}, {h * 0.5f, {0, 0.13f, 0.17f}}, {h, {0, 0.14f, 0.13f}},
                                {h * 1.5f, {0, 0.13f, 0.17f}}, {period, {0, 0.14f, 0.13f}}})
        .Rotation("Body/WingL", {{0, {0, 0, 0}}, {h, {0, 0, -flap}}, {period, {0, 0, 0}}})
        .Rotation("Body/WingR", {{0, {0, 0, 0}}, {h, {0, 0, flap}}, {period, {0, 0, 0}}});
    return clip;
  };
  // Legs and wings are keyed at zero so that idle has its own pose for every part a gait moves.
  auto idle = MakeClip("HenIdle", true);
  // Pecks at the ground now and then.
  idle->Rotation("LegL", {{0, Vec3(0)}}).Rotation("LegR", {{0, Vec3(0)}})
      .Rotation("Body/WingL", {{0, Vec3(0)}}).Rotation("Body/WingR", {{0, Vec3(0)}})
      .Position("Body/Head", {{0, {0, 0.14f, 0.13f}}, {1.2f, {0, 0.14f, 0.13f}}, {1.4f, {0, -0.02f, 0.2f}},
                              {1.6f, {0, 0.14f, 0.13f}}, {2.6f, {0, 0.14f, 0.13f}}});
  auto walk = gait("HenWalk", 0.45f, 30, 5);
  auto run = gait("HenRun", 0.24f, 45, 70);
  auto lay = MakeClip("HenLay");
  lay->Position("Body", {{0, {0, 0.25f, 0}}, {0.3f, {0, 0.17f, 0}}, {0.8f, {0, 0.17f, 0}}, {1.0f, {0, 0.25f, 0}}})
      .Rotation("Body/WingL", {{0, Vec3(0)}, {0.4f, {0, 0, -40}}, {0.8f, Vec3(0)}})
      .Rotation("Body/WingR", {{0, Vec3(0)}, {0.4f, {0, 0, 40}}, {0.8f, Vec3(0)}});
  auto c = std::make_shared<AnimatorController>("Chicken");
  c->AddBool("isWalking");
  c->AddBool("isRunning");
  c->AddTrigger("getEgg");
  for (const Clip& clip : {idle, walk, run, lay}) c->AddState(clip->name, clip);
  // Walk and run are not joined directly: to change gait, a hen's current bool must go false so
  // that she passes through idle.
  c->AddTransition("HenIdle", "HenWalk", {When::True("isWalking")}, {.duration = 0.15f});
  c->AddTransition("HenIdle", "HenRun", {When::True("isRunning")}, {.duration = 0.1f});
  c->AddTransition("HenWalk", "HenIdle", {When::False("isWalking")}, {.duration = 0.2f});
  c->AddTransition("HenRun", "HenIdle", {When::False("isRunning")}, {.duration = 0.2f});
  c->AddAnyStateTransition("HenLay", {When::Trigger("getEgg")}, {.duration = 0.1f});
  // Without a condition, laying ends by time alone; idle then follows whichever bool is set.
  c->AddTransition("HenLay", "HenIdle", {}, {.exitTime = 1.0f, .duration = 0.2f});
  return c;
}

std::shared_ptr<const AnimatorController> TruckDoorMotion() {
  auto closed = MakeClip("DoorClosed");
  closed->Rotation("", {{0, Vec3(0)}});
  auto open = MakeClip("DoorOpen");
  open->Rotation("", {{0, Vec3(0)}, {0.6f, {0, -75, 0}}});
  auto close = MakeClip("DoorClose");
  // Starts at the -75 degrees where opening ends, so the two clips join.
  close->Rotation("", {{0, {0, -75, 0}}, {0.45f, Vec3(0)}});
  auto c = std::make_shared<AnimatorController>("TruckDoor");
  c->AddState(closed->name, closed);
  TriggeredStates(*c, {{"Open", open}, {"Close", close}});
  return c;
}

std::shared_ptr<const AnimatorController> IndicatorBob() {
  auto bob = MakeClip("IndicatorBob", true);
  bob->Position("Arrow", {{0, {0, 0, 0}}, {0.5f, {0, 0.25f, 0}}, {1.0f, {0, 0, 0}}})
      .Rotation("Arrow", {{0, Vec3(0)}, {1.0f, {0, 180, 0}}, {2.0f, {0, 360, 0}}}, Ease::Linear);
  auto c = std::make_shared<AnimatorController>("BedIndicator");
  c->AddState(bob->name, bob);
  return c;
}

}  // namespace content
