/*
 * Builds the player as a tree of objects: the mover and the step speaker at the root, a pivot at
 * eye height that carries the camera, and beside it a swaying hand with the flashlight.
 * BuildSticks lays out the touch controls, AddJoysticks gives them their behaviour and WireSticks
 * connects them to the PlayerController. That controller is added after the parts it needs and
 * receives references to them; input reaches it through the joysticks it reads and through the run
 * button's handlers.
 */
#include "content/level/PlayerBuilder.h"

#include "content/level/UiKit.h"
#include "content/meshes/HandMeshes.h"
#include "content/meshes/Surfaces.h"
#include "content/scenes/NightLook.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenTransition.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UiSystem.h"
#include "game/player/HandLerp.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// The hand sways while walking, bobs faster while running, and rests still.
std::shared_ptr<const AnimatorController> HandController() {
  // Keys are whole local positions, not offsets, so they must be changed together with the
  // position BuildPlayer gives the hand. The looping clips end on the key they began with, which
  // keeps the loop from jumping.
  auto rest = std::make_shared<AnimationClip>("HandRest", true);
  rest->Position("", {{0.0f, {0.24f, -0.27f, 0.55f}}, {1.5f, {0.24f, -0.26f, 0.55f}}, {3.0f, {0.24f, -0.27f, 0.55f}}});
  auto walk = std::make_shared<AnimationClip>("HandWalk", true);
  // One cycle lasts a second and dips 3 cm twice, at 0.25 s to the left and at 0.75 s to the
  // right, so it reads as two steps.
  walk->Position("", {{0.0f, {0.24f, -0.27f, 0.55f}},
                      {0.25f, {0.21f, -0.3f, 0.55f}},
                      {0.5f, {0.24f, -0.27f, 0.55f}},
                      {0.75f, {0.27f, -0.3f, 0.55f}},
                      {1.0f, {0.24f, -0.27f, 0.55f}}});
  auto run = std::make_shared<AnimationClip>("HandRun", true);
  // A cycle takes 0.6 s and moves further than the walk: 6 cm to each side and 8 cm down.
  run->Position("", {{0.0f, {0.26f, -0.25f, 0.5f}},
                     {0.15f, {0.2f, -0.33f, 0.55f}},
                     {0.3f, {0.26f, -0.25f, 0.5f}},
                     {0.45f, {0.32f, -0.33f, 0.55f}},
                     {0.6f, {0.26f, -0.25f, 0.5f}}});
  // Picking something up: the hand dips and comes back.
  auto grab = std::make_shared<AnimationClip>("HandGrab");
  // Made without the loop flag, so the dip plays once.
  grab->Position("", {{0.0f, {0.24f, -0.27f, 0.55f}}, {0.12f, {0.22f, -0.34f, 0.62f}}, {0.3f, {0.24f, -0.27f, 0.55f}}});
  auto c = std::make_shared<AnimatorController>("Hand");
  c->AddTrigger("Picked");
  c->AddBool("isRunning");
  c->AddBool("isWalking");
  c->AddFloat("Speed");
  c->AddState("Rest", rest);
  // The Speed parameter scales the playback, so the sway can keep pace with the walk.
  c->AddState("Walk", walk, {.speedParameter = "Speed"});
  c->AddState("Run", run);
  c->AddState("Grab", grab);
  c->AddAnyStateTransition("Grab", {When::Trigger("Picked")}, {.duration = 0.05f});
  // There is no condition, only an exit time of 1, the end of the clip: the hand leaves Grab after
  // its 0.3 s. If the player is running by then, the any-state transition leads on to Run.
  c->AddTransition("Grab", "Rest", {}, {.exitTime = 1.0f, .duration = 0.1f});
  c->AddAnyStateTransition("Run", {When::True("isRunning")}, {.duration = 0.15f});
  c->AddTransition("Rest", "Walk", {When::True("isWalking")}, {.duration = 0.2f});
  c->AddTransition("Walk", "Rest", {When::False("isWalking")}, {.duration = 0.3f});
  // Run has no direct way to Walk. A player who slows from running to walking passes through Rest,
  // from where isWalking leads on.
  c->AddTransition("Run", "Rest", {When::False("isRunning")}, {.duration = 0.3f});
  return c;
}

std::vector<game::FootstepData> Footsteps() {
  std::vector<game::FootstepData> list;
  // The same four ground tags as the monster's steps, paired with the player's own sound families.
  for (auto [tag, family] : {std::pair{kGroundGrass, "footstep_grass"}, std::pair{kGroundDirt, "footstep_dirt"},
                             std::pair{kGroundWood, "footstep_wood"}, std::pair{kGroundStone, "footstep_stone"}})
    list.push_back({tag, SoundBank::Family(family)});
  return list;
}

// The controls the player moves with: the stick with its sticky area on the left half, the
// look pad on the right half, run with its stamina bar under it.
struct Sticks {
  UiRect *moveArea, *moveBase, *moveKnob, *stickyArea, *lookArea, *lookBase, *lookKnob, *run;
  Image* stamina;
};

// The object must already carry a UiRect, since the result is dereferenced unchecked.
UiRect& RectOf(Component& c) { return *c.Object().GetComponent<UiRect>(); }

// Hands back plain pointers into the interface, meant for wiring during the build; whatever is
// kept for later is wrapped in a Ref by the functions below.
Sticks BuildSticks(World& w, Transform* c) {
  Sticks s{};
  // Left half: the sticky area under the fixed stick, so a touch anywhere there can float it.
  s.stickyArea = &RectOf(ui::Picture(w, "StickyArea", c, {{0, 0.25f}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "White",
                                     Vec4(1, 1, 1, 0)));
  // Anchors count downwards from the top, so {0, 1} is the bottom left corner and the -270 lifts
  // the stick up from it. By the same count the sticky area covers the lower three quarters of the
  // left half.
  s.moveArea = ui::Rect(w, "MoveStick", c, Place::At({0, 1}, {270, -270}, {320, 320})).GetComponent<UiRect>();
  Image& base = ui::Picture(w, "MoveBase", &s.moveArea->GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {300, 300}),
                            "StickRing", Vec4(1, 1, 1, 0.55f));
  s.moveBase = &RectOf(base);
  Image& knob = ui::Picture(w, "MoveKnob", &base.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {130, 130}),
                            "StickKnob", Vec4(1, 1, 1, 0.8f));
  // The knob lets touches through, so it does not take the ones meant for the stick beneath it.
  knob.raycastTarget = false;
  s.moveKnob = &RectOf(knob);

  // Right half: the look pad; its base floats to where the finger lands.
  Image& look = ui::Picture(w, "LookPad", c, {{0.5f, 0.2f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "White",
                            Vec4(1, 1, 1, 0));
  // The pad is invisible at alpha 0 but stays a raycast target, and so can still be touched.
  s.lookArea = &RectOf(look);
  Image& lookBase = ui::Picture(w, "LookBase", &look.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {220, 220}),
                                "StickRing", Vec4(1, 1, 1, 0.05f));
  // The base and the knob lie on top of the pad; with their raycasts off, a finger landing on them
  // still reaches the pad, where the events are bound.
  lookBase.raycastTarget = false;
  s.lookBase = &RectOf(lookBase);
  Image& lookKnob = ui::Picture(w, "LookKnob", &lookBase.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {90, 90}),
                                "StickKnob", Vec4(1, 1, 1, 0.07f));
  lookKnob.raycastTarget = false;
  s.lookKnob = &RectOf(lookKnob);

  s.run = &RectOf(ui::MakeButton(w, "RunButton", c, Place::At({1, 1}, {-230, -300}, {170, 170}), "", "IconRun"));
  ui::Picture(w, "StaminaBack", c, Place::At({1, 1}, {-230, -190}, {180, 18}), "White", Vec4(0, 0, 0, 0.5f))
      .raycastTarget = false;
  // Same place as the backing but 172 by 12 against 180 by 18, which leaves a dark rim of 4 at the
  // ends and 3 above and below.
  s.stamina = &ui::Picture(w, "StaminaBar", c, Place::At({1, 1}, {-230, -190}, {172, 12}), "White",
                           Vec4(0.95f, 0.78f, 0.25f, 0.9f));
  // A horizontal fill lets the bar shrink with the stamina while its rect keeps its size.
  s.stamina->fillMethod = FillMethod::Horizontal;
  s.stamina->raycastTarget = false;
  return s;
}

// The sticks live on the interface; the player reads them.
struct Joysticks {
  game::JoystickLeft* left;
  game::JoystickRight* right;
};

// Both the fixed stick and the sticky area send their events to the one JoystickLeft on the move
// area, so the controller has a single left stick to read wherever the touch began.
Joysticks AddJoysticks(const Sticks& s) {
  auto& left = s.moveArea->Object().AddComponent<game::JoystickLeft>();
  left.backgroundImage = Ref<UiRect>(s.moveBase);
  left.stick = Ref<UiRect>(s.moveKnob);
  left.leftAreaForStickyJoystick = Ref<SceneObject>(&s.stickyArea->Object());
  game::JoystickLeft::BindEvents(*s.moveArea, left);
  game::JoystickLeft::BindStickyEvents(*s.stickyArea, left);
  auto& right = s.lookArea->Object().AddComponent<game::JoystickRight>();
  right.stick = Ref<SceneObject>(&s.lookKnob->Object());
  right.backgroundImage = Ref<SceneObject>(&s.lookBase->Object());
  game::JoystickRight::BindEvents(*s.lookArea, right);
  return {&left, &right};
}

void WireSticks(World& world, const Sticks& s, const Joysticks& j, game::PlayerController& pc) {
  pc.joystickLeft = Ref<game::JoystickLeft>(j.left);
  pc.joystickRight = Ref<game::JoystickRight>(j.right);
  pc.runStaminaImage = Ref<Image>(s.stamina);

  // The handlers live on the button, which is not part of the player's tree, so they hold a Ref
  // and do nothing once the controller is gone.
  Ref<game::PlayerController> pcRef(&pc);
  s.run->onPointerDown.Add(pc, [pcRef](const PointerEventData&) {
    if (pcRef) pcRef->OnRunButtonDown();
  });
  s.run->onPointerUp.Add(pc, [pcRef](const PointerEventData&) {
    if (pcRef) pcRef->OnRunButtonUp();
  });
  // The rects that take the touches are also named to the UiSystem as the move stick, the look pad
  // and the Run action.
  UiSystem& ui = UiSystem::Of(world);
  ui.BindMoveStick({Ref<UiRect>(s.moveArea), Ref<UiRect>(s.stickyArea)});
  ui.BindLookPad({Ref<UiRect>(s.lookArea)});
  ui.BindButton(InputAction::Run, {Ref<UiRect>(s.run)});
}

}  // namespace

void BuildPlayer(LevelContext& level) {
  World& world = level.world;
  SceneObject& player = world.CreateObject("Player");
  player.SetTag("Player");
  player.SetLayer(Layers::NameToLayer("Player"));
  // The player starts on the porch, facing where the look pad points, which starts at 0: north.
  player.GetTransform().SetPosition(level.Ground("Spawn") + Vec3(0, 0.15f, 0));
  CharacterMover& mover = player.AddComponent<CharacterMover>();
  mover.SetHeight(1.8f);
  mover.SetRadius(0.35f);
  mover.stepOffset = 0.35f;
  // Half of the 1.8 m height, which puts the bottom of the mover at the player's origin; the
  // origin is therefore at the feet, and the pivot's 1.62 m is the eye height above them.
  mover.SetCentre(Vec3(0, 0.9f, 0));
  AudioSource& steps = player.AddComponent<AudioSource>();
  steps.volume = 0.6f;

  // The controller is given this pivot and not the camera, so the CameraShake that the monster's
  // builder puts on the camera object works on a transform of its own.
  SceneObject& pivot = world.CreateObject("CameraPivot", &player.GetTransform());
  pivot.GetTransform().SetLocalPosition({0, 1.62f, 0});
  // BuildMonster finds this object by its name and uses it unchecked, so a rename has to be made
  // in both places.
  SceneObject& eye = world.CreateObject("PlayerCamera", &pivot.GetTransform());
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 65.0f;
  camera.farClip = 120.0f;
  eye.AddComponent<AudioListener>();
  AddFlashlight(eye);
  eye.AddComponent<ScreenTransition>();
  SceneObject& hold = world.CreateObject("HoldPoint", &eye.GetTransform());
  // Low on the left: what the other hand carries stays clear of the flashlight hand and the view.
  hold.GetTransform().SetLocalPosition({-0.2f, -0.27f, 0.6f});

  // The hand with the flashlight, low on the right of the view, following the view with a slight lag.
  SceneObject& sway = world.CreateObject("HandSway", &player.GetTransform());
  // The sway hangs from the player and not from the camera: as a child of the camera it would
  // follow rigidly, and HandLerp could not trail behind.
  sway.AddComponent<game::HandLerp>().handTrack = Ref<SceneObject>(&eye);
  SceneObject& hand = meshes::BuildHandWithFlashlight(world, &sway.GetTransform());
  // Equal to the first key of the rest clip, so the hand does not jump when the animator takes
  // over.
  hand.GetTransform().SetLocalPosition({0.24f, -0.27f, 0.55f});
  Animator& handAnimator = hand.AddComponent<Animator>(HandController());

  // The sticks come to exist before the controller that reads them.
  const Sticks sticks = BuildSticks(world, level.Controls());
  const Joysticks joysticks = AddJoysticks(sticks);
  game::PlayerController& pc = player.AddComponent<game::PlayerController>();
  pc.playerCamera = Ref<Camera>(&camera);
  pc.characterController = Ref<CharacterMover>(&mover);
  pc.cameraTransform = Ref<SceneObject>(&pivot);
  pc.animator = Ref<Animator>(&handAnimator);
  // MouseCapture reads the alpha of this same canvas: at 0.5 or below, the mouse is released.
  pc.controllerCanvas = level.controls;
  pc.transitionEffect = Ref<ScreenTransition>(eye.GetComponent<ScreenTransition>());
  pc.footstepSource = Ref<AudioSource>(&steps);
  pc.footstepDataList = Footsteps();
  WireSticks(world, sticks, joysticks, pc);
}

}  // namespace content
