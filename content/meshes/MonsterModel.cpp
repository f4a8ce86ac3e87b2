/*
 * Builds a jointed monster and the animation that drives it. One table of joint paths and offsets
 * serves both sides: the body builder creates a transform per row and hangs rigid meshes on them,
 * and the clips address the same joints by the same paths. Poses are arrays of Euler angles
 * indexed by the Joint enum, assembled into clips for standing, walking, running and catching. The
 * controller links those clips through two flags and a trigger. Renaming or reordering a joint
 * therefore affects the table, the enum, the body and the poses together.
 */
#include "content/meshes/MonsterModel.h"

#include <array>
#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content::meshes {
using namespace engine;

namespace {

const Vec4 kSkin(0.19f, 0.18f, 0.17f, 1), kSinew(0.27f, 0.25f, 0.23f, 1), kBone(0.9f, 0.88f, 0.82f, 1),
    kHole(0.02f, 0.015f, 0.015f, 1), kClaw(0.55f, 0.52f, 0.46f, 1);

// The joints in the order the poses list them.
enum Joint { kPelvis, kSpine, kHead, kUpperArmL, kForearmL, kUpperArmR, kForearmR, kThighL, kShinL, kThighR, kShinR,
             // Counts the joints above it, so it must stay last; it sizes the table, the poses and
             // the transform array.
             kJointCount };

// Rows must follow the Joint enum, because both are indexed by the same number, and a parent must
// come before its children, because the body is built in this order. The first vector is the
// joint's offset from its parent. A forearm starts 0.72 below its upper arm and a shin 0.58 below
// its thigh, matching the bone lengths used in BuildMonsterBody.
const MonsterJoint kJoints[kJointCount] = {
    {"Pelvis", {0, kMonsterHipHeight, 0}, {0.32f, 0.16f, 0.18f}, false},
    {"Pelvis/Spine", {0, 0, 0}, {0.42f, 0.86f, 0.22f}, true},
    {"Pelvis/Spine/Head", {0, 0.86f, 0.03f}, {0.26f, 0.46f, 0.28f}, true},
    {"Pelvis/Spine/UpperArmL", {-0.25f, 0.8f, 0}, {0.1f, 0.72f, 0.1f}, false},
    {"Pelvis/Spine/UpperArmL/ForearmL", {0, -0.72f, 0}, {0.1f, 0.98f, 0.1f}, false},
    {"Pelvis/Spine/UpperArmR", {0.25f, 0.8f, 0}, {0.1f, 0.72f, 0.1f}, false},
    {"Pelvis/Spine/UpperArmR/ForearmR", {0, -0.72f, 0}, {0.1f, 0.98f, 0.1f}, false},
    {"Pelvis/ThighL", {-0.12f, -0.1f, 0}, {0.12f, 0.58f, 0.12f}, false},
    {"Pelvis/ThighL/ShinL", {0, -0.58f, 0}, {0.1f, 0.62f, 0.1f}, false},
    {"Pelvis/ThighR", {0.12f, -0.1f, 0}, {0.12f, 0.58f, 0.12f}, false},
    {"Pelvis/ThighR/ShinR", {0, -0.58f, 0}, {0.1f, 0.62f, 0.1f}, false},
};

// Scales first and then moves, so `p` is not affected by the scale.
Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1)) { return glm::scale(glm::translate(Mat4(1), p), scale); }

// The list keeps the meshes alive until the call ends, which is long enough for the raw pointers
// gathered here.
MeshPtr Merged(std::initializer_list<std::pair<MeshPtr, Mat4>> parts) {
  std::vector<MeshPart> list;
  for (const auto& [mesh, transform] : parts) list.push_back({mesh.get(), transform, Vec4(0)});
  return MeshBuilder::Merge(list);
}

// A thin bone hanging from its joint, a knob at the joint.
MeshPtr Bone(float radius, float length, const Vec4& colour) {
  // The cylinder is centred on its origin, so moving it down by half its length puts its upper end
  // on the joint, the point it swings around.
  return Merged({{MeshBuilder::Cylinder(radius, length, 6, colour), At({0, -length * 0.5f, 0})},
                 {MeshBuilder::Sphere(radius * 1.5f, 4, 6, kSinew), Mat4(1)}});
}

// The forearm with its hand and four long fingers ending in claws.
MeshPtr Forearm() {
  std::vector<MeshPtr> keep;
  std::vector<MeshPart> parts;
  // Parts hold raw pointers, so each temporary mesh is also put into `keep` until the merge is
  // done.
  auto add = [&](MeshPtr m, const Mat4& t) {
    parts.push_back({m.get(), t, Vec4(0)});
    keep.push_back(std::move(m));
  };
  add(Bone(0.038f, 0.66f, kSkin), Mat4(1));
  add(MeshBuilder::Box({0.085f, 0.11f, 0.035f}, kSkin), At({0, -0.71f, 0}));
  for (int i = 0; i < 4; ++i) {
    const float x = -0.033f + 0.022f * static_cast<float>(i);
    // Fans the fingers in proportion to their distance from the middle. The outer ones at x =
    // -0.033 and 0.033 turn by 0.132 radians, about 7.6 degrees, away from the hand's centre line.
    const Mat4 splay = glm::rotate(At({x, -0.76f, 0.0f}), (x * 4.0f), Vec3(0, 0, 1));
    add(MeshBuilder::Box({0.014f, 0.2f, 0.014f}, kSkin), splay * At({0, -0.1f, 0}));
    // A cone points up, so half a turn about x aims the claw down. It starts 5 mm inside the
    // finger's end, which leaves no gap.
    add(MeshBuilder::Cone(0.01f, 0.05f, 4, kClaw), splay * glm::rotate(At({0, -0.22f, 0.004f}), 3.14159f, Vec3(1, 0, 0)));
  }
  return MeshBuilder::Merge(parts);
}

MeshPtr Shin() {
  // The foot is shifted 0.07 forward, so it reaches from z = -0.06 behind the ankle to 0.2 in
  // front, and the quarter turn points the claw ahead along +z.
  return Merged({{Bone(0.042f, 0.56f, kSkin), Mat4(1)},
                 {MeshBuilder::Box({0.08f, 0.05f, 0.26f}, kSkin), At({0, -0.585f, 0.07f})},
                 {MeshBuilder::Cone(0.014f, 0.06f, 4, kClaw), glm::rotate(At({0, -0.6f, 0.22f}), 1.57f, Vec3(1, 0, 0))}});
}

// A narrow waist under a ribbed chest, bony shoulders across its top.
MeshPtr Spine() {
  std::vector<MeshPtr> keep;
  std::vector<MeshPart> parts;
  auto add = [&](MeshPtr m, const Mat4& t) {
    parts.push_back({m.get(), t, Vec4(0)});
    keep.push_back(std::move(m));
  };
  add(MeshBuilder::Cylinder(0.085f, 0.42f, 8, kSkin), At({0, 0.21f, 0}));
  add(MeshBuilder::Box({0.36f, 0.44f, 0.19f}, kSkin), At({0, 0.6f, 0}));
  // The ribs narrow from 0.32 to 0.23 as they rise. Centred at z = 0.1 on a chest whose front is
  // at 0.095, they stand out by 1.5 cm.
  for (int i = 0; i < 4; ++i)
    add(MeshBuilder::Box({0.32f - 0.03f * i, 0.022f, 0.02f}, kSinew), At({0, 0.48f + 0.085f * i, 0.1f}));
  add(MeshBuilder::Box({0.56f, 0.07f, 0.15f}, kSinew), At({0, 0.8f, -0.01f}));
  return MeshBuilder::Merge(parts);
}

MeshPtr Skull() {
  return Merged({{MeshBuilder::Cylinder(0.04f, 0.16f, 6, kSkin), At({0, 0.08f, 0})},
                 {MeshBuilder::Sphere(0.125f, 6, 10, kSkin), At({0, 0.3f, -0.02f}, {1.0f, 1.4f, 1.05f})}});
}

// The face: a blank oval of bone, hollow eyes sloping down and a long thin mouth.
// In the head's space; the holes sit on the mask's surface.
const Vec3 kMaskCentre{0, 0.3f, 0.075f};
MeshPtr MaskFace() { return MeshBuilder::Sphere(0.13f, 6, 12, kBone); }
MeshPtr MaskHoles() {
  // One mesh serves both eyes; the transforms place it on either side with opposite tilts.
  const MeshPtr eye = MeshBuilder::Sphere(0.03f, 4, 8, kHole);
  return Merged({{eye, glm::scale(glm::rotate(At({-0.048f, 0.035f, 0.047f}), 0.35f, Vec3(0, 0, 1)), {1, 1.6f, 0.5f})},
                 {eye, glm::scale(glm::rotate(At({0.048f, 0.035f, 0.047f}), -0.35f, Vec3(0, 0, 1)), {1, 1.6f, 0.5f})},
                 {MeshBuilder::Box({0.085f, 0.01f, 0.012f}, kHole), At({0, -0.085f, 0.049f})}});
}

MaterialPtr MaskMaterial() {
  auto m = Material::Make(Vec4(1));
  m->emissive = Vec3(0.3f, 0.29f, 0.26f);  // a pale face that the dark gives back
  return m;
}

SceneObject& Part(World& w, const char* name, Transform& parent, const MeshPtr& mesh, const MaterialPtr& material,
                  const Mat4& local = Mat4(1)) {
  SceneObject& o = w.CreateObject(name, &parent);
  // Takes position and scale out of the matrix: the last column is the offset and the lengths of
  // the other three are the scale. Rotation and mirroring are lost, so pass matrices such as At
  // makes.
  o.GetTransform().SetLocalPosition(Vec3(local[3]));
  o.GetTransform().SetLocalScale({glm::length(Vec3(local[0])), glm::length(Vec3(local[1])), glm::length(Vec3(local[2]))});
  o.AddComponent<MeshRenderer>(mesh, material);
  return o;
}

// ---------------------------------------------------------------- the motions

using Pose = std::array<Vec3, kJointCount>;  // Euler degrees per joint

// Standing: hunched forward, the head cocked, the arms hanging a little out and ahead.
Pose Rest() {
  // Angles are relative to the parent joint. The spine's 20 degrees forward carries the head and
  // arms with it, so the head's -14 leaves it about 6 degrees down, and the arms' -16 nearly
  // cancels the lean. Joints not set here stay at zero.
  Pose p{};
  p[kSpine] = {20, 0, 0};
  p[kHead] = {-14, 0, 9};
  p[kUpperArmL] = {-16, 0, -5};
  p[kUpperArmR] = {-16, 0, 5};
  p[kForearmL] = p[kForearmR] = {-8, 0, 0};
  p[kShinL] = p[kShinR] = {6, 0, 0};
  p[kThighL] = p[kThighR] = {-4, 0, 0};
  return p;
}

// One step of a gait at phase `side` (+1 left leg ahead, -1 right leg ahead).
Pose Stride(float side, float legSwing, float knee, float armSwing, float lean, float armsAhead) {
  // Starts from Rest, so the head and forearms keep their standing angles. A negative turn about x
  // swings a hanging limb forward.
  Pose p = Rest();
  p[kSpine] = {lean, 0, 3.0f * side};
  p[kThighL] = {-legSwing * side, 0, 0};
  p[kThighR] = {legSwing * side, 0, 0};
  // The trailing leg bends by `knee` while the leading one keeps a slight 8 degrees. With side = 1
  // the left leg leads, so the right shin gets `knee`.
  p[kShinL] = {side < 0 ? knee : 8.0f, 0, 0};
  p[kShinR] = {side > 0 ? knee : 8.0f, 0, 0};
  // Each arm swings against the leg on its own side. In the walk at side = 1 the left arm is at
  // -16 + 14 = -2 and the right at -16 - 14 = -30, while the left leg is forward.
  p[kUpperArmL] = {-armsAhead + armSwing * side, 0, -6};
  p[kUpperArmR] = {-armsAhead - armSwing * side, 0, 6};
  return p;
}

std::shared_ptr<AnimationClip> Motion(const char* name, bool loop, std::initializer_list<std::pair<float, Pose>> keys) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  // Poses are stored by moment but the clip wants tracks by joint, so this gathers one joint's
  // angles across the keys at a time.
  for (int j = 0; j < kJointCount; ++j) {
    std::vector<Key<Vec3>> turns;
    for (const auto& [time, pose] : keys) turns.push_back({time, pose[static_cast<size_t>(j)]});
    clip->Rotation(kJoints[j].path, std::move(turns));
    // A single key holds the joint at its table offset for the whole clip, so the motions differ
    // in rotation alone.
    clip->Position(kJoints[j].path, {{0.0f, kJoints[j].at}});
  }
  return clip;
}

// Varies just the spine's lean and the head's sideways tilt; the other angles stay those of Rest.
Pose Breathe(float lean, float tilt) {
  Pose p = Rest();
  p[kSpine].x = lean;
  p[kHead].z = tilt;
  return p;
}

// The catch: it bows down over the player, arms thrown wide, and its face comes up to theirs.
Pose Lunge(float tremble) {
  Pose p = Rest();
  p[kSpine] = {68 + tremble, 0, 0};
  // Bends back against the spine's 68 degrees, leaving the face about 4 degrees above level. The
  // tremble is added to the spine but not to this pitch, so the head shakes along with the body.
  p[kHead] = {-72, 0, 12 + tremble};
  p[kUpperArmL] = {-125, 0, -50 - tremble};
  p[kUpperArmR] = {-125, 0, 50 + tremble};
  p[kForearmL] = p[kForearmR] = {-40, 0, 0};
  p[kThighL] = p[kThighR] = {-25, 0, 0};
  p[kShinL] = p[kShinR] = {35, 0, 0};
  return p;
}

}  // namespace

std::span<const MonsterJoint> MonsterJoints() { return kJoints; }

// Adds the body beneath a root supplied by the caller. All joints are created first and the
// visible meshes are hung on them afterwards.
void BuildMonsterBody(World& w, SceneObject& root) {
  const MaterialPtr plain = Material::Make(Vec4(1));
  const Pose rest = Rest();
  Transform* joints[kJointCount] = {};
  for (int j = 0; j < kJointCount; ++j) {
    const std::string path = kJoints[j].path;
    const size_t slash = path.rfind('/');
    // Splits the path at its last slash: "Pelvis/Spine/Head" looks up "Pelvis/Spine" under the
    // root and creates "Head" there. The result is dereferenced at once, so the parent must
    // already exist. A path without a slash hangs directly from the root.
    Transform& parent = slash == std::string::npos ? root.GetTransform() : *root.GetTransform().Find(path.substr(0, slash));
    SceneObject& joint = w.CreateObject(path.substr(slash == std::string::npos ? 0 : slash + 1), &parent);
    joint.GetTransform().SetLocalPosition(kJoints[j].at);
    // Starts in the rest pose, so the body already looks right when no animation is playing.
    joint.GetTransform().SetLocalRotation(math::FromEuler(rest[static_cast<size_t>(j)]));
    joints[j] = &joint.GetTransform();
  }
  Part(w, "Skin", *joints[kPelvis], MeshBuilder::Box({0.3f, 0.15f, 0.17f}, kSkin), plain, At({0, -0.07f, 0}));
  Part(w, "Skin", *joints[kSpine], Spine(), plain);
  Part(w, "Skin", *joints[kHead], Skull(), plain);
  // The scale makes the mask about 0.055 deep from its centre, and the eyes and mouth sit at
  // depths of 0.047 and 0.049 from the same centre. The holes are not scaled with it, so reshaping
  // the mask means moving them too.
  Part(w, "Mask", *joints[kHead], MaskFace(), MaskMaterial(), At(kMaskCentre, {0.95f, 1.35f, 0.42f}));
  Part(w, "Holes", *joints[kHead], MaskHoles(), plain, At(kMaskCentre));
  for (Joint arm : {kUpperArmL, kUpperArmR}) Part(w, "Skin", *joints[arm], Bone(0.045f, 0.72f, kSkin), plain);
  for (Joint arm : {kForearmL, kForearmR}) Part(w, "Skin", *joints[arm], Forearm(), plain);
  for (Joint leg : {kThighL, kThighR}) Part(w, "Skin", *joints[leg], Bone(0.055f, 0.58f, kSkin), plain);
  for (Joint leg : {kShinL, kShinR}) Part(w, "Skin", *joints[leg], Shin(), plain);
}

SceneObject& BuildMonsterModel(World& w) {
  SceneObject& root = w.CreateObject("BazuBazuModel");
  BuildMonsterBody(w, root);
  return root;
}

// A reddish material with a red glow of its own, created anew on each call.
MaterialPtr MonsterHorrorMaterial() {
  auto m = Material::Make(Vec4(0.95f, 0.42f, 0.36f, 1));
  m->emissive = Vec3(0.42f, 0.05f, 0.03f);
  return m;
}

std::shared_ptr<const AnimatorController> MonsterController() {
  const Pose rest = Rest();
  // Starts and ends at rest, so the loop closes without a jump. Between 2.2 and 2.35 the head's
  // tilt drops from 16 to 2 degrees, a quick twitch after slow breathing.
  auto idle = Motion("MonsterIdle", true,
                     {{0.0f, rest}, {1.4f, Breathe(24, 4)}, {2.2f, Breathe(21, 16)}, {2.35f, Breathe(21, 2)},
                      {3.2f, rest}});
  // The first and last keys are the same stride, so one cycle is two steps of 0.55.
  auto walk = Motion("MonsterWalk", true,
                     {{0.0f, Stride(1, 24, 10, 14, 22, 16)}, {0.55f, Stride(-1, 24, 10, 14, 22, 16)},
                      {1.1f, Stride(1, 24, 10, 14, 22, 16)}});
  // Running it folds forward and reaches ahead with both arms.
  auto run = Motion("MonsterRun", true,
                    {{0.0f, Stride(1, 42, 60, 12, 38, 70)}, {0.24f, Stride(-1, 42, 60, 12, 38, 70)},
                     {0.48f, Stride(1, 42, 60, 12, 38, 70)}});
  // Reaches the lunge within 0.12, shakes there until 1.3 by varying the tremble, then returns to
  // rest at 1.6. It does not loop.
  auto hit = Motion("MonsterHit", false,
                    {{0.0f, rest}, {0.12f, Lunge(0)}, {0.5f, Lunge(3)}, {0.56f, Lunge(-2)}, {0.9f, Lunge(3)},
                     {1.3f, Lunge(0)}, {1.6f, rest}});
  auto c = std::make_shared<AnimatorController>("BazuBazu");
  // Whoever drives the monster sets these parameters by exactly these names.
  c->AddBool("isWalking");
  c->AddBool("isRunning");
  c->AddTrigger("hit");
  c->AddState("Idle", idle);
  c->AddState("Walk", walk);
  c->AddState("Run", run);
  c->AddState("Hit", hit);
  // The blend of 0.05 is the shortest here, so the catch snaps in from whatever was playing.
  c->AddAnyStateTransition("Hit", {When::Trigger("hit")}, {.duration = 0.05f});
  // Covers entering Run from standing as well as walking, so neither needs a transition of its
  // own.
  c->AddAnyStateTransition("Run", {When::True("isRunning")}, {.duration = 0.2f});
  c->AddTransition("Idle", "Walk", {When::True("isWalking")}, {.duration = 0.3f});
  c->AddTransition("Walk", "Idle", {When::False("isWalking")}, {.duration = 0.4f});
  // Keep this ahead of the exit to Idle, whose condition also holds when isWalking is still set.
  c->AddTransition("Run", "Walk", {When::True("isWalking"), When::False("isRunning")}, {.duration = 0.3f});
  c->AddTransition("Run", "Idle", {When::False("isRunning")}, {.duration = 0.4f});
  // Has no condition; the exit time alone governs when the catch gives way to standing.
  c->AddTransition("Hit", "Idle", {}, {.exitTime = 1.0f, .duration = 0.3f});
  return c;
}

}  // namespace content::meshes
