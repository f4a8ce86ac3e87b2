/*
 * Builds the animation controllers from keyed clips written in code. The revolver and the shovel
 * go through RestAnd, where each move falls back to a zero pose; the chest has its own two states,
 * because its lid must not return. An empty path moves the animator's own object, so that object's
 * local pose belongs to the clips.
 */
#include "content/level/ToolMotions.h"

#include "content/meshes/ToolModels.h"

namespace content {
using namespace engine;

namespace {
using Clip = std::shared_ptr<AnimationClip>;
Clip MakeClip(const char* name) { return std::make_shared<AnimationClip>(name); }

// A resting state and one state per trigger that plays once and returns to rest.
std::shared_ptr<AnimatorController> RestAnd(const char* name, std::initializer_list<std::pair<const char*, Clip>> moves) {
  auto c = std::make_shared<AnimatorController>(name);
  auto rest = MakeClip("Rest");
  rest->Rotation("", {{0, Vec3(0)}}).Position("", {{0, Vec3(0)}});
  c->AddState("Rest", rest);
  for (const auto& [trigger, clip] : moves) {
    c->AddTrigger(trigger);
    c->AddState(clip->name, clip);
    // A move can start from any state, itself included: a second "shoot" during the kick starts
    // the kick again. States go by clip name, so the names must differ within one controller.
    c->AddAnyStateTransition(clip->name, {When::Trigger(trigger)}, {.allowSelf = true});
    c->AddTransition(clip->name, "Rest", {}, {.exitTime = 1.0f});
  }
  return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> RevolverMotion() {
  auto draw = MakeClip("Draw");
  draw->Rotation("", {{0, {60, 0, -20}}, {0.3f, Vec3(0)}}).Position("", {{0, {0, -0.12f, -0.05f}}, {0.3f, Vec3(0)}});
  auto kick = MakeClip("Shoot");
  // Starts and ends on the zero pose of Rest, so returning there makes no jump.
  kick->Rotation("", {{0, Vec3(0)}, {0.04f, {-28, 0, 0}}, {0.3f, Vec3(0)}})
      .Position("", {{0, Vec3(0)}, {0.04f, {0, 0.01f, -0.05f}}, {0.3f, Vec3(0)}});
  return RestAnd("Revolver", {{"draw", draw}, {"shoot", kick}});
}

std::shared_ptr<const AnimatorController> ShovelMotion() {
  auto dig = MakeClip("Dig");
  // Tilts back for 0.15 s, stabs until 0.35 s, then takes 0.45 s to come back.
  dig->Rotation("", {{0, Vec3(0)}, {0.15f, {-20, 0, 0}}, {0.35f, {45, 0, 0}}, {0.8f, Vec3(0)}})
      .Position("", {{0, Vec3(0)}, {0.35f, {0, -0.1f, 0.2f}}, {0.8f, Vec3(0)}});
  return RestAnd("Shovel", {{"dig", dig}});
}

std::shared_ptr<const AnimatorController> ChestMotion() {
  auto closed = MakeClip("Closed");
  closed->Rotation("Lid", {{0, Vec3(0)}});
  auto open = MakeClip("Open");
  open->Rotation("Lid", {{0, Vec3(0)}, {0.15f, {-8, 0, 0}}, {0.9f, {meshes::kChestOpenDegrees, 0, 0}}});
  auto c = std::make_shared<AnimatorController>("Chest");
  c->AddTrigger("open");
  c->AddState("Closed", closed);
  c->AddState("Open", open);
  // Nothing leads out of Open, so the lid stays where the last key leaves it.
  c->AddTransition("Closed", "Open", {When::Trigger("open")});
  return c;
}

}  // namespace content
