#pragma once
// Bazu Bazu's body: a gaunt figure half again a person's height, with a hunched spine, arms
// that hang past its knees ending in long fingers, stilt legs, and a pale, blank mask of a
// face with hollow eyes and a thin slit of a mouth, faintly glowing so it reads in the fog.
//
// The body is a hierarchy of joints, each a child object whose origin is the joint (the hip,
// the shoulder, the knee) with its mesh hanging from it, so the animation turns the joints:
//   Pelvis / Spine / Head / Mask
//          / Spine / UpperArmL / ForearmL     (and R)
//          / ThighL / ShinL                   (and R)
// Its animation controller walks, runs, stands and lunges ("hit") through the bools
// "isWalking" and "isRunning" and the trigger "hit"; every motion poses every joint, so a body
// that lay as a ragdoll stands up whole again.
#include <memory>
#include <span>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"

namespace content::meshes {

inline constexpr float kMonsterHeight = 2.55f;  // to the top of the head, standing
inline constexpr float kMonsterHipHeight = 1.28f;

// One joint of the body: its path below the body's root, where it sits on its parent, and the
// size of the limb hanging from it (what its ragdoll collider covers).
struct MonsterJoint {
  const char* path;
  engine::Vec3 at;    // local position on the parent joint
  engine::Vec3 limb;  // box the limb fills, hanging along -y (up along +y for the spine and head)
  bool up;            // the limb rises from the joint (spine, head) instead of hanging
};
std::span<const MonsterJoint> MonsterJoints();

// The body's joints and look under `root` (standing on its origin, facing +z, in its resting
// hunch); no physics.
void BuildMonsterBody(engine::World& world, engine::SceneObject& root);
// The whole body as a new object "BazuBazuModel": the gallery's and the catalog's look.
engine::SceneObject& BuildMonsterModel(engine::World& world);
// The renderer whose material the difficulty changes: the mask, what is seen first.
inline constexpr const char* kMonsterMaskPath = "Pelvis/Spine/Head/Mask";
// The mask on Hard: smeared with blood that glows a dull red.
engine::MaterialPtr MonsterHorrorMaterial();
std::shared_ptr<const engine::AnimatorController> MonsterController();

}  // namespace content::meshes
