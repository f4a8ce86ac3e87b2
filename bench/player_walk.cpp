// The player's share of a frame: a player walking and looking about on a ground with props,
// its sticks moved by fingers every frame (routed as the level routes them), the downward
// ground ray, the character mover and the footsteps; and the cost of one stick event alone.
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "AllocationCounter.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"

namespace {

using namespace engine;

// Places a new UiRect under `parent`. On the canvas both anchors sit at 0, so `centre` counts from
// the canvas corner and a finger can use the same numbers: StickBase at {200, 500} is pressed at
// {200, 500}. Otherwise they sit at 0.5 and `centre` is an offset from the parent's middle, so
// Vec2{0} puts a knob in the middle of its base.
UiRect& Centred(World& world, const char* name, Transform& parent, Vec2 centre, Vec2 size, bool onCanvas) {
  UiRect& r = world.CreateObject(name, &parent).AddComponent<UiRect>();
  r.anchorMin = r.anchorMax = onCanvas ? Vec2{0} : Vec2{0.5f};
  r.sizeDelta = size;
  r.anchoredPosition = centre;
  return r;
}

// Borrowed pointers to components that belong to the World; they must not be used once that World
// is gone.
struct Walker {
  game::JoystickLeft* left = nullptr;
  game::JoystickRight* right = nullptr;
  game::PlayerController* player = nullptr;
};

Walker BuildLevel(World& world) {
  // Held until the function returns, so it spans the whole build and ends before StartedLevel runs
  // the first frame.
  WorldBatch batch(world);
  SceneObject& ground = world.CreateObject("Ground");
  ground.SetTag("Grass");
  // The box is 1 thick, so its top face lies at y = 0.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
  for (int i = 0; i < 40; ++i) {  // crates about the field
    SceneObject& crate = world.CreateObject("Crate");
    crate.SetTag("Wood");
    // Eight columns and five rows, 9 apart: x runs from -36 to 27 and z from 12 to 48, which
    // leaves the player's start at the origin clear.
    crate.GetTransform().SetPosition({float(i % 8) * 9 - 36, 0.5f, float(i / 8) * 9 + 12});
    crate.AddComponent<BoxCollider>();
  }

  SceneObject& canvas = world.CreateObject("Canvas");
  // Equal to the size given to Screen::Set in StartedLevel, so canvas units and finger positions
  // match one to one. Change both together, along with the finger positions in the benchmarks.
  canvas.AddComponent<Canvas>().referenceResolution = {1280, 720};
  UiRect& base = Centred(world, "StickBase", canvas.GetTransform(), {200, 500}, {160, 160}, true);
  Centred(world, "StickKnob", base.GetTransform(), Vec2{0}, {70, 70}, false);
  // Covers the right half of the canvas, x from 640 to 1280. The pad lies within that area but is
  // a sibling, so the right stick reaches its base and knob through the pointers set below.
  UiRect& lookArea = Centred(world, "LookArea", canvas.GetTransform(), {960, 360}, {640, 720}, true);
  UiRect& padBase = Centred(world, "PadBase", canvas.GetTransform(), {1000, 400}, {160, 160}, true);
  UiRect& padKnob = Centred(world, "PadKnob", padBase.GetTransform(), Vec2{0}, {70, 70}, false);

  Walker w;
  w.left = &base.Object().AddComponent<game::JoystickLeft>();
  game::JoystickLeft::BindEvents(base, *w.left);
  w.right = &lookArea.Object().AddComponent<game::JoystickRight>();
  w.right->stick = &padKnob.Object();
  w.right->backgroundImage = &padBase.Object();
  game::JoystickRight::BindEvents(lookArea, *w.right);

  SceneObject& body = world.CreateObject("Player");
  auto& mover = body.AddComponent<CharacterMover>();
  mover.SetCentre({0, 1, 0});
  auto& steps = body.AddComponent<AudioSource>();
  SceneObject& pivot = world.CreateObject("CameraPivot", &body.GetTransform());
  pivot.GetTransform().SetLocalPosition({0, 1.6f, 0});
  auto& camera = world.CreateObject("Camera", &pivot.GetTransform()).AddComponent<Camera>();
  camera.Object().AddComponent<AudioListener>();

  w.player = &body.AddComponent<game::PlayerController>();
  w.player->joystickLeft = w.left;
  w.player->joystickRight = w.right;
  w.player->characterController = &mover;
  w.player->cameraTransform = &pivot;
  w.player->playerCamera = &camera;
  w.player->footstepSource = &steps;
  // 2000 samples at 22050 Hz, about 0.09 s a step. The tags in the list below are the ones set on
  // the ground and the crates.
  std::vector<int16_t> click(2000, 1000);
  w.player->footstepDataList = {
      game::FootstepData{"Grass", {AudioClip::FromPcm16("grass1", click, 22050), AudioClip::FromPcm16("grass2", click, 22050)}},
      game::FootstepData{"Wood", {AudioClip::FromPcm16("wood1", click, 22050)}}};
  return w;
}

// A fresh headless world with the level built and its first frame run.
std::unique_ptr<World> StartedLevel(Walker& walker) {
  // These settings are shared by the whole process, so they are put back before each World is
  // built; events left queued by an earlier benchmark would otherwise reach this one.
  Screen::Set(1280, 720);
  Time::Reset();
  Prefs::UseMemoryOnly();
  InputQueue::Clear();
  auto world = std::make_unique<World>();
  walker = BuildLevel(*world);
  world->Frame(1.0f / 60.0f);
  return world;
}

// Only queues the event; the caller runs a frame afterwards to have it handled.
void Finger(InputEventType type, int id, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.finger = id;
  e.position = at;
  InputQueue::Push(e);
}

// One frame of a player walking in a circle while a second finger sweeps the look pad.
void BM_PlayerWalkingFrame(benchmark::State& state) {
  Walker w;
  auto world = StartedLevel(w);
  const float dt = 1.0f / 60.0f;
  // Both fingers land on the centres of their sticks, and a frame runs before the first move so
  // that press and drag fall in separate frames.
  Finger(InputEventType::FingerDown, 1, {200, 500});
  Finger(InputEventType::FingerDown, 2, {1000, 400});
  world->Frame(dt);
  long frame = 0;
  auto step = [&] {
    // One turn of the left stick takes 2π / 0.02, about 314 frames. At frame 0 finger 1 is at
    // {200, 430}, 70 from the centre and inside the base's half-width of 80. Finger 2 stays within
    // x 850 to 1150 and y 360 to 440, so it never leaves the look area.
    const float a = float(frame) * 0.02f;
    Finger(InputEventType::FingerMove, 1, Vec2{200, 500} + 70.0f * Vec2{std::sin(a), -std::cos(a)});
    Finger(InputEventType::FingerMove, 2, Vec2{1000 + 150 * std::sin(a * 0.7f), 400 + 40 * std::sin(a * 1.3f)});
    world->Frame(dt);
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();  // warm: every buffer at its steady size
  // Read after the warm-up, so building the level is not counted. The timed loop carries on from
  // frame 120, without a jump in the finger positions.
  const long long allocationsBefore = gAllocations.load();
  for (auto _ : state) step();
  state.counters["allocs/frame"] =
      benchmark::Counter(double(gAllocations.load() - allocationsBefore) / double(state.iterations()));
  world.reset();
  InputQueue::Clear();
}
BENCHMARK(BM_PlayerWalkingFrame)->Unit(benchmark::kMicrosecond);

// The controller's own update alone: stamina, movement through the mover, rotation, ground ray, footsteps.
void BM_PlayerControllerUpdateOnly(benchmark::State& state) {
  Walker w;
  auto world = StartedLevel(w);
  // The stick outputs are written directly and no frame runs in the loop, so input routing and the
  // rest of the world's frame stay out of the measurement.
  w.left->positionY = 1;
  w.right->rotX = 0;
  const long long allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    // Changes the look angle on each pass, so HandleRotation does not keep getting the same input.
    w.right->rotX += 0.5f;
    w.player->UpdateRunStamina();
    w.player->HandleMovement();
    w.player->HandleRotation();
    w.player->HandleAnimation();
    w.player->DetectGroundTag();
    w.player->HandleFootsteps();
  }
  state.counters["allocs/update"] =
      benchmark::Counter(double(gAllocations.load() - allocationsBefore) / double(state.iterations()));
  world.reset();
}
BENCHMARK(BM_PlayerControllerUpdateOnly)->Unit(benchmark::kMicrosecond);

// One pointer event on each stick, as the router hands it over.
void BM_StickMoveEvents(benchmark::State& state) {
  Walker w;
  auto world = StartedLevel(w);
  PointerEventData left, right;
  left.pointerId = 1;
  right.pointerId = 2;
  // The right stick is told of its pointer before the first Move; the left one takes Move straight
  // away.
  w.right->OnStartMoving(right);
  long i = 0;
  const long long allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    const float a = float(++i) * 0.01f;
    // A radius of 120 takes the pointer beyond the base's half-width of 80, unlike the 70 used in
    // the walking frame.
    left.position = Vec2{200, 500} + 120.0f * Vec2{std::sin(a), std::cos(a)};
    right.position = Vec2{1000 + 100 * std::sin(a), 400};
    w.left->Move(left);
    w.right->Move(right);
    benchmark::DoNotOptimize(w.right->rotX);
  }
  // One iteration is a Move on each stick, so this figure and the time both cover the pair.
  state.counters["allocs/event"] =
      benchmark::Counter(double(gAllocations.load() - allocationsBefore) / double(state.iterations()));
  world.reset();
}
BENCHMARK(BM_StickMoveEvents);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
