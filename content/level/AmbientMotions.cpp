/*
 * Builds two animation controllers in code: clips of timed keys first, then the states that play
 * them and the transitions between. The bystander is steered by a bool, which holds her in fear
 * for as long as it is set; the television is steered by two triggers, which start a change and
 * need no reset by the caller. In both, a one-shot clip leads into a loop through a transition
 * without conditions that waits for the clip's end. Poses shared between clips are kept as
 * constants so that one clip can end where the next begins.
 */
#include "content/level/AmbientMotions.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/ambient/ParticleController.h"
#include "game/ambient/SoundPlayer.h"

namespace content {
using namespace engine;

namespace {
using Clip = std::shared_ptr<AnimationClip>;
Clip MakeClip(const char* name, bool loop = false) { return std::make_shared<AnimationClip>(name, loop); }

// Standing and crouched places of the body; the crouch is 0.09 lower and 0.05 further back. The
// flinch ends on the crouch and the cower holds it, so both must use the same value.
const Vec3 kHip(0, 0.95f, 0), kCrouch(0, 0.86f, -0.05f);
const Vec3 kArmRestL(-22, 0, -5), kArmRestR(-22, 0, 5);
// Hands up before the face, elbows out.
const Vec3 kArmGuardL(-140, 0, 25), kArmGuardR(-140, 0, -25);

// What a scare sets off on her object: the dust her feet kick up and their scuffle.
void Flinch(Animator& a) {
  // Runs as an animation event, with the animator that plays the clip. Both components are
  // optional, so a copy without dust or sound can still use the shared clip.
  SceneObject& o = a.Object();
  if (auto* dust = o.GetComponent<game::ParticleController>()) dust->PlayParticles();
  if (auto* scuffle = o.GetComponent<game::SoundPlayer>()) scuffle->PlaySound();
}
}  // namespace

std::shared_ptr<const AnimatorController> BystanderMotion() {
  auto idle = MakeClip("BystanderIdle", true);
  // The loop lasts 4 seconds, and the moving tracks end on their first key's value, so it repeats
  // without a jump. The body's scale rises and falls twice in that time, one breath every 2
  // seconds.
  idle->Position("Body", {{0, kHip}})
      .Rotation("Body", {{0, {4, 0, 0}}})
      .Scale("Body", {{0, Vec3(1)}, {1.0f, {1.015f, 1.02f, 1.015f}}, {2.0f, Vec3(1)}, {3.0f, {1.015f, 1.02f, 1.015f}},
                      {4.0f, Vec3(1)}})
      .Rotation("Body/Head", {{0, Vec3(0)}, {0.8f, {0, 28, 0}}, {1.8f, {0, 28, 0}}, {2.6f, {6, -18, 0}},
                              {3.4f, {6, -18, 0}}, {4.0f, Vec3(0)}})
      .Rotation("Body/ArmL", {{0, kArmRestL}})
      // She straightens the goods on her counter now and then.
      .Rotation("Body/ArmR", {{0, kArmRestR}, {1.6f, kArmRestR}, {2.0f, {-60, 0, 8}}, {2.4f, {-52, 0, 14}},
                              {2.8f, kArmRestR}, {4.0f, kArmRestR}});
  auto flinch = MakeClip("BystanderFlinch");
  // The last keys lead into the cower: body pitched 18, head 22, arms on guard. Changing them here
  // without changing the cower's first keys would make her jerk at the join.
  flinch->Position("Body", {{0, kHip}, {0.25f, kCrouch}})
      .Rotation("Body", {{0, {4, 0, 0}}, {0.12f, {-12, 0, 0}}, {0.35f, {18, 0, 0}}})
      .Scale("Body", {{0, Vec3(1)}})
      .Rotation("Body/Head", {{0, Vec3(0)}, {0.35f, {22, 0, 0}}})
      .Rotation("Body/ArmL", {{0, kArmRestL}, {0.25f, kArmGuardL}})
      .Rotation("Body/ArmR", {{0, kArmRestR}, {0.25f, kArmGuardR}})
      .AddEvent(0.05f, kFlinchEvent, Flinch);
  auto cower = MakeClip("BystanderCower", true);
  // A tremble: she rolls 1.5 degrees to either side and back in 0.3 seconds, a little over three
  // times a second. Linear easing keeps the shake sharp.
  cower->Position("Body", {{0, kCrouch}})
      .Rotation("Body", {{0, {18, 0, -1.5f}}, {0.15f, {19, 0, 1.5f}}, {0.3f, {18, 0, -1.5f}}}, Ease::Linear)
      .Rotation("Body/Head", {{0, {22, 0, 0}}, {0.15f, {22, 3, 0}}, {0.3f, {22, 0, 0}}})
      .Rotation("Body/ArmL", {{0, kArmGuardL}})
      .Rotation("Body/ArmR", {{0, kArmGuardR}});
  auto c = std::make_shared<AnimatorController>("Bystander");
  c->AddBool("scared");
  for (const Clip& clip : {idle, flinch, cower}) c->AddState(clip->name, clip);
  c->AddTransition("BystanderIdle", "BystanderFlinch", {When::True("scared")}, {.duration = 0.06f});
  // Lets a short scare end early: if "scared" goes off 0.2 seconds into the flinch, she can blend
  // back to idle without cowering first.
  c->AddTransition("BystanderFlinch", "BystanderIdle", {When::False("scared")}, {.duration = 0.3f});
  // No condition, just the clip's end: a flinch that plays through goes on to the cower.
  c->AddTransition("BystanderFlinch", "BystanderCower", {}, {.exitTime = 1.0f, .duration = 0.05f});
  c->AddTransition("BystanderCower", "BystanderIdle", {When::False("scared")}, {.duration = 0.6f});
  return c;
}

std::shared_ptr<const AnimatorController> TelevisionMotion() {
  auto off = MakeClip("TvOff");
  off->Float(kGlowChannel, {{0, 0.0f}});
  // The tube warms up: a flash, a dip, then the picture.
  auto warm = MakeClip("TvWarmUp");
  // Ends at 0.9, close to the 0.85 that the looping picture starts from, so the change of clip
  // hardly shows.
  warm->Float(kGlowChannel, {{0, 0.0f}, {0.06f, 1.6f}, {0.18f, 0.25f}, {0.5f, 0.9f}});
  // A restless picture: brightness jumping with the cuts of whatever is on.
  auto on = MakeClip("TvOn", true);
  // The first and last keys are both 0.85, so the 1.6 second loop closes without a step in
  // brightness.
  on->Float(kGlowChannel, {{0, 0.85f}, {0.1f, 1.0f}, {0.17f, 0.55f}, {0.3f, 0.95f}, {0.45f, 0.75f}, {0.5f, 1.1f},
                           {0.7f, 0.8f}, {0.85f, 0.95f}, {0.95f, 0.45f}, {1.05f, 0.9f}, {1.3f, 1.0f}, {1.45f, 0.7f},
                           {1.6f, 0.85f}});
  auto c = std::make_shared<AnimatorController>("Television");
  c->AddTrigger("on");
  c->AddTrigger("off");
  for (const Clip& clip : {off, warm, on}) c->AddState(clip->name, clip);
  // Both triggers work from any state, so "off" can cut the warm-up short, and "on" leads through
  // the warm-up rather than straight to the picture.
  c->AddAnyStateTransition("TvWarmUp", {When::Trigger("on")});
  c->AddAnyStateTransition("TvOff", {When::Trigger("off")});
  c->AddTransition("TvWarmUp", "TvOn", {}, {.exitTime = 1.0f});
  return c;
}

}  // namespace content
