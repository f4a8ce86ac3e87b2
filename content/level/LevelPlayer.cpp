/*
 * Assembles the player as a tree of objects: the walking body carries the camera pivot, the pivot
 * carries the eye, and the eye carries the flashlight, the hold point and the hand, so a turn of
 * the pivot swings them together. BuildPlayer makes this tree first, then puts the stick
 * components on the interface's areas, and then adds the controller and hands it references to the
 * parts. Two helpers supply the hand's animation graph and the footstep table. The interface in
 * `hud` must exist beforehand, because its rects are dereferenced here.
 */
#include "content/level/LevelPlayer.h"

#include "content/level/LevelProps.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenTransition.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UiSystem.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"

namespace content {
using namespace engine;

namespace {

// The hand sways while walking, bobs faster while running, and rests still.
std::shared_ptr<const AnimatorController> HandController() {
  // The looping clips end on the key they start with, so the loop closes without a jump; keep both
  // keys equal when changing one.
  auto rest = std::make_shared<AnimationClip>("HandRest", true);
  rest->Position("", {{0.0f, {0.24f, -0.27f, 0.55f}}, {1.5f, {0.24f, -0.26f, 0.55f}}, {3.0f, {0.24f, -0.27f, 0.55f}}});
  auto walk = std::make_shared<AnimationClip>("HandWalk", true);
  // One loop holds two dips of 3 cm, at 0.25 s to x 0.21 and at 0.75 s to x 0.27, like a left and
  // a right step.
  walk->Position("", {{0.0f, {0.24f, -0.27f, 0.55f}},
                      {0.25f, {0.21f, -0.3f, 0.55f}},
                      {0.5f, {0.24f, -0.27f, 0.55f}},
                      {0.75f, {0.27f, -0.3f, 0.55f}},
                      {1.0f, {0.24f, -0.27f, 0.55f}}});
  // The same figure as the walk, but in 0.6 s instead of 1 s and with dips of 8 cm.
  auto run = std::make_shared<AnimationClip>("HandRun", true);
  run->Position("", {{0.0f, {0.26f, -0.25f, 0.5f}},
                     {0.15f, {0.2f, -0.33f, 0.55f}},
                     {0.3f, {0.26f, -0.25f, 0.5f}},
                     {0.45f, {0.32f, -0.33f, 0.55f}},
                     {0.6f, {0.26f, -0.25f, 0.5f}}});
  // Picking something up: the hand dips and comes back.
  auto grab = std::make_shared<AnimationClip>("HandGrab");
  grab->Position("", {{0.0f, {0.24f, -0.27f, 0.55f}}, {0.12f, {0.22f, -0.34f, 0.62f}}, {0.3f, {0.24f, -0.27f, 0.55f}}});
  auto c = std::make_shared<AnimatorController>("Hand");
  c->AddTrigger("Picked");
  c->AddBool("isRunning");
  c->AddBool("isWalking");
  c->AddFloat("Speed");
  c->AddState("Rest", rest);
  c->AddState("Walk", walk, {.speedParameter = "Speed"});
  c->AddState("Run", run);
  c->AddState("Grab", grab);
  c->AddAnyStateTransition("Grab", {When::Trigger("Picked")}, {.duration = 0.05f});
  // No condition is needed: Grab does not loop, and exit time 1 lets it leave once its 0.3 s have
  // played.
  c->AddTransition("Grab", "Rest", {}, {.exitTime = 1.0f, .duration = 0.1f});
  // Being an any-state transition, this serves Rest and Walk alike. The way back leads through
  // Rest, so slowing from a run to a walk passes Run, Rest, Walk.
  c->AddAnyStateTransition("Run", {When::True("isRunning")}, {.duration = 0.15f});
  c->AddTransition("Rest", "Walk", {When::True("isWalking")}, {.duration = 0.2f});
  c->AddTransition("Walk", "Rest", {When::False("isWalking")}, {.duration = 0.3f});
  c->AddTransition("Run", "Rest", {When::False("isRunning")}, {.duration = 0.3f});
  return c;
}

// Pairs a ground tag with its family of step sounds. The tags are those SolidBox puts on floors
// and slabs, so a new kind of ground needs a row here to have sounds of its own.
std::vector<game::FootstepData> Footsteps() {
  std::vector<game::FootstepData> list;
  for (auto [tag, family] : {std::pair{kGroundGrass, "footstep_grass"}, std::pair{kGroundDirt, "footstep_dirt"},
                             std::pair{kGroundWood, "footstep_wood"}, std::pair{kGroundStone, "footstep_stone"}})
    list.push_back({tag, SoundBank::Family(family)});
  return list;
}

}  // namespace

game::PlayerController& BuildPlayer(World& world, const Vec3& spawn, const LevelHud& hud) {
  SceneObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  player.SetLayer(Layers::NameToLayer("Player"));
  // The player faces where the look pad points, which starts at 0: north.
  player.GetTransform().SetPosition(spawn);
  // The centre lies at half the height, 0.9 of 1.8 m, which puts the capsule's foot at the
  // object's origin; `spawn` is therefore a point on the ground. The step offset of 0.35 m is
  // ample for the porch, whose top is 0.1 m above the yard.
  CharacterMover& mover = player.AddComponent<CharacterMover>();
  mover.height = 1.8f;
  mover.radius = 0.35f;
  mover.stepOffset = 0.35f;
  mover.centre = Vec3(0, 0.9f, 0);
  AudioSource& steps = player.AddComponent<AudioSource>();
  steps.volume = 0.6f;

  // The pivot sits at eye height and is what the controller gets as `cameraTransform`; the camera
  // below it keeps no offset of its own.
  SceneObject& pivot = world.CreateObject("CameraPivot", &player.GetTransform());
  pivot.GetTransform().SetLocalPosition({0, 1.62f, 0});
  SceneObject& eye = world.CreateObject("PlayerCamera", &pivot.GetTransform());
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 65.0f;
  camera.farClip = 120.0f;
  eye.AddComponent<AudioListener>();
  Light& flashlight = eye.AddComponent<Light>(Light::Type::Spot);
  flashlight.colour = Vec3(1.0f, 0.95f, 0.85f);
  flashlight.intensity = 2.2f;
  flashlight.range = 22.0f;
  flashlight.spotAngle = 48.0f;
  eye.AddComponent<ScreenTransition>();
  SceneObject& hold = world.CreateObject("HoldPoint", &eye.GetTransform());
  hold.GetTransform().SetLocalPosition({0.3f, -0.25f, 0.7f});

  // The hand: a sleeve and a fist, low on the right of the view.
  SceneObject& hand = world.CreateObject("Hand", &eye.GetTransform());
  // The rest, walk and grab clips start from this same offset, so move their keys along with it.
  hand.GetTransform().SetLocalPosition({0.24f, -0.27f, 0.55f});
  // The sleeve reaches forward to z 0.02 and the fist begins at about 0.022, so they meet. Merged
  // into one mesh, they need one renderer and move as one.
  const MeshPtr sleeve = MeshBuilder::Box({0.07f, 0.07f, 0.16f}, Vec4(0.3f, 0.3f, 0.38f, 1));
  const MeshPtr fist = MeshBuilder::Sphere(0.048f, 5, 8, Vec4(0.78f, 0.58f, 0.46f, 1));
  hand.AddComponent<MeshRenderer>(MeshBuilder::Merge({{sleeve.get(), glm::translate(Mat4(1), Vec3(0, 0, -0.06f)), Vec4(0)},
                                                      {fist.get(), glm::translate(Mat4(1), Vec3(0, 0.008f, 0.07f)), Vec4(0)}}),
                                  Material::Make(Vec4(1)));
  Animator& handAnimator = hand.AddComponent<Animator>(HandController());

  // The sticks live on the interface; the player reads them.
  auto& left = hud.moveArea->Object().AddComponent<game::JoystickLeft>();
  left.backgroundImage = hud.moveBase;
  left.stick = hud.moveKnob;
  left.leftAreaForStickyJoystick = Ref<SceneObject>(&hud.stickyArea->Object());
  game::JoystickLeft::BindEvents(*hud.moveArea, left);
  game::JoystickLeft::BindStickyEvents(*hud.stickyArea, left);
  auto& right = hud.lookArea->Object().AddComponent<game::JoystickRight>();
  right.stick = Ref<SceneObject>(&hud.lookKnob->Object());
  right.backgroundImage = Ref<SceneObject>(&hud.lookBase->Object());
  game::JoystickRight::BindEvents(*hud.lookArea, right);

  // AddComponent constructs the controller before the fields below are filled, so its constructor
  // cannot rely on them.
  game::PlayerController& pc = player.AddComponent<game::PlayerController>();
  pc.playerCamera = Ref<Camera>(&camera);
  pc.runStaminaImage = hud.staminaBar;
  pc.joystickLeft = Ref<game::JoystickLeft>(&left);
  pc.joystickRight = Ref<game::JoystickRight>(&right);
  pc.characterController = Ref<CharacterMover>(&mover);
  pc.cameraTransform = Ref<SceneObject>(&pivot);
  pc.animator = Ref<Animator>(&handAnimator);
  pc.controllerCanvas = hud.controls;
  pc.screenBloodAnim = hud.bloodOverlay;
  pc.transitionEffect = Ref<ScreenTransition>(eye.GetComponent<ScreenTransition>());
  pc.footstepSource = Ref<AudioSource>(&steps);
  pc.footstepDataList = Footsteps();

  // The run button's object must carry a UiRect, as the result is dereferenced at once.
  UiRect& run = *hud.runButton->Object().GetComponent<UiRect>();
  Ref<game::PlayerController> pcRef(&pc);
  // The handlers hold a Ref and test it before the call, so a press that comes after the
  // controller is gone does nothing.
  run.onPointerDown.Add(pc, [pcRef](const PointerEventData&) {
    if (pcRef) pcRef->OnRunButtonDown();
  });
  run.onPointerUp.Add(pc, [pcRef](const PointerEventData&) {
    if (pcRef) pcRef->OnRunButtonUp();
  });

  UiSystem& ui = UiSystem::Of(world);
  // The move stick gets both areas that feed JoystickLeft above, the plain one and the sticky one;
  // keep the two lists in step.
  ui.BindMoveStick({hud.moveArea, hud.stickyArea});
  ui.BindLookPad({hud.lookArea});
  ui.BindButton(InputAction::Run, {Ref<UiRect>(&run)});
  return pc;
}

}  // namespace content
