#include "content/level/IntroBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/level/LevelContext.h"
#include "content/meshes/FarmerModel.h"
#include "content/level/UiKit.h"
#include "content/scenes/NightLook.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Canvas.h"
#include "game/frontend/FirstCinematicController.h"
#include "game/language/ScreenTexts.h"
#include "game/player/PlayerController.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

constexpr float kWalkSpeed = 1.5f;     // metres a second: an old man's steady pace
constexpr float kStepInterval = 0.4f;  // two steps to each swing of the walk
constexpr float kFinalKey = 13.0f;     // the camera reaches the player's eyes
constexpr float kDuration = 13.6f;     // and rests there a moment before the hand-over

// Where things stand: on the terrain the level was built on, if there is one.
struct Ground {
  const Terrain* terrain = nullptr;
  Vec3 At(const char* place) const { return OnGround(terrain, LevelMap::At(place)); }
};

std::shared_ptr<const AnimatorController> WalkController() {
  auto walk = std::make_shared<AnimationClip>("FarmerWalk", true);
  const float half = kStepInterval, full = 2 * kStepInterval;
  walk->Rotation("LegL", {{0, {26, 0, 0}}, {half, {-26, 0, 0}}, {full, {26, 0, 0}}})
      .Rotation("LegR", {{0, {-26, 0, 0}}, {half, {26, 0, 0}}, {full, {-26, 0, 0}}})
      .Rotation("ArmL", {{0, {-18, 0, 0}}, {half, {18, 0, 0}}, {full, {-18, 0, 0}}})
      .Rotation("ArmR", {{0, {-12, 0, 0}}, {half, {-4, 0, 0}}, {full, {-12, 0, 0}}})  // steadies the lantern
      .Position("Body", {{0, {0, 1.05f, 0}}, {half * 0.5f, {0, 1.08f, 0}}, {half, {0, 1.05f, 0}},
                         {half * 1.5f, {0, 1.08f, 0}}, {full, {0, 1.05f, 0}}});
  auto c = std::make_shared<AnimatorController>("Farmer");
  c->AddState("Walk", walk);
  return c;
}

// The old farmer with his lantern, walking and heard.
SceneObject& BuildFarmer(World& w) {
  SceneObject& farmer = meshes::BuildFarmer(w);
  if (Transform* lantern = farmer.GetTransform().Find("ArmR/Lantern")) {
    Light& glow = lantern->Object().AddComponent<Light>(Light::Type::Point);
    glow.colour = Vec3(1.0f, 0.68f, 0.35f);
    glow.intensity = 1.4f;
    glow.range = 6.5f;
  }
  farmer.AddComponent<Animator>(WalkController());
  AudioSource& steps = farmer.AddComponent<AudioSource>();
  steps.spatialBlend = 1.0f;
  steps.minDistance = 2.0f;
  steps.maxDistance = 30.0f;
  steps.volume = 0.7f;
  return farmer;
}

AudioSource& PointSource(World& w, const char* name, const Vec3& at, float maxDistance) {
  SceneObject& o = w.CreateObject(name);
  o.GetTransform().SetPosition(at);
  AudioSource& s = o.AddComponent<AudioSource>();
  s.spatialBlend = 1.0f;
  s.minDistance = 3.0f;
  s.maxDistance = maxDistance;
  return s;
}

struct Waypoint {
  Vec3 position;
  float time;
};

struct Walk {
  std::vector<Waypoint> keys;
  float atDoor = 0.0f;  // on the threshold
  float inside = 0.0f;  // the last key
};

// The farmer's walk at a steady pace from the lane into the yard, across the porch and in at
// the door.
Walk FarmerWalk(const Ground& g, float start) {
  const Vec3 yard = g.At("Yard");
  const float porch = 0.1f;  // the porch and floor boards stand this far above the yard
  const std::vector<Vec3> points = {yard + Vec3(6.5f, 0, 8.0f), yard + Vec3(1.8f, 0, 0.5f),
                                    yard + Vec3(0.35f, porch, -3.4f), yard + Vec3(0, porch, -5.6f),
                                    yard + Vec3(0, porch, -7.4f)};
  constexpr size_t kThreshold = 3;
  // Keys close together keep the curve on his line at an even pace; only the first and the
  // last short stretch ease in and out.
  constexpr float kKeySpacing = 1.2f;
  Walk walk;
  walk.keys.push_back({points.front(), start});
  float t = start;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec3 leg = points[i] - points[i - 1];
    const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(leg) / kKeySpacing)));
    for (int k = 1; k <= pieces; ++k) {
      t += glm::length(leg) / static_cast<float>(pieces) / kWalkSpeed;
      walk.keys.push_back({points[i - 1] + leg * (static_cast<float>(k) / static_cast<float>(pieces)), t});
    }
    if (i == kThreshold) walk.atDoor = t;
  }
  walk.inside = t;
  return walk;
}

const PoseTrack& AddWalkTrack(TimelinePlayer& intro, SceneObject& farmer, const std::vector<Waypoint>& walk) {
  PoseTrack& track = intro.AddPoseTrack(&farmer);
  for (size_t i = 0; i < walk.size(); ++i) {
    const Vec3 ahead = i + 1 < walk.size() ? walk[i + 1].position - walk[i].position
                                           : walk[i].position - walk[i - 1].position;
    track.Key(walk[i].time, walk[i].position, math::LookRotation(Vec3(ahead.x, 0, ahead.z)));
  }
  return track;
}

// A step every interval while he walks, on boards once he is on the porch.
void AddFootsteps(TimelinePlayer& intro, const PoseTrack& walk, SceneObject& farmer, float porchLevel) {
  const auto& dirt = SoundBank::Family("footstep_dirt");
  const auto& wood = SoundBank::Family("footstep_wood");
  if (dirt.empty() || wood.empty()) return;
  Ref<AudioSource> source(farmer.GetComponent<AudioSource>());
  const float begin = walk.Keys().front().time, end = walk.EndTime();
  int step = 0;
  // The last steps are inside, out of sight and hearing once the door shuts.
  for (float t = begin + 0.15f; t < end - kStepInterval; t += kStepInterval, ++step) {
    const bool onBoards = walk.Sample(t).position.y > porchLevel + 0.05f;
    const auto& family = onBoards ? wood : dirt;
    intro.AddSound(t, source, family[static_cast<size_t>(step) % family.size()]);
  }
}

// From behind the market, over the lane, after the farmer to the porch, round to the player.
void AddCameraTrack(TimelinePlayer& intro, SceneObject& camera, const Ground& g, const PoseTrack& walk,
                    const Pose& playerEyes) {
  const Vec3 yard = g.At("Yard");
  const Vec3 market = g.At("MarketSquare");
  const auto farmerAt = [&](float t) { return walk.Sample(t).position + Vec3(0, 1.3f, 0); };
  const Vec3 door = yard + Vec3(0, 1.6f, -6.0f);
  intro.AddPoseTrack(&camera)
      .KeyLookingAt(0.0f, market + Vec3(9.0f, 6.5f, 10.0f), market + Vec3(-1.0f, 1.0f, -1.0f))
      .KeyLookingAt(3.5f, yard + Vec3(14.0f, 4.5f, 14.0f), farmerAt(4.5f))
      .KeyLookingAt(6.5f, yard + Vec3(8.0f, 3.6f, 5.0f), farmerAt(6.5f))
      .KeyLookingAt(9.0f, yard + Vec3(3.8f, 2.7f, -0.5f), farmerAt(9.0f))
      .KeyLookingAt(11.0f, yard + Vec3(1.4f, 2.3f, -1.6f), door)
      .Key(kFinalKey, playerEyes.position, playerEyes.rotation);
}

// Black bars above and below, the title over the market, the skip button.
struct IntroCanvas {
  SceneObject* root = nullptr;
  SceneObject* title = nullptr;
  SceneObject* tagline = nullptr;
  Button* skip = nullptr;
};

IntroCanvas BuildCanvas(World& w) {
  IntroCanvas ui;
  SceneObject& root = w.CreateObject("IntroCanvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = Vec2(1920, 1080);
  canvas.sortOrder = 20;  // over the level's interface, which waits underneath
  ui.root = &root;
  Transform* c = &root.GetTransform();
  ui::Picture(w, "IntroBarTop", c, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}}, "White", Vec4(0, 0, 0, 1));
  ui::Picture(w, "IntroBarBottom", c, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}}, "White", Vec4(0, 0, 0, 1));
  Label& title = ui::Text(w, "IntroTitle", c, Place::At({0.5f, 0.3f}, {0, 0}, {1600, 220}), "<b>BAZU BAZU</b>", 170);
  title.style.colour = Vec4(0.78f, 0.1f, 0.07f, 1);
  ui.title = &title.Object();
  Label& tagline = ui::Text(w, "IntroTagline", c, Place::At({0.5f, 0.43f}, {0, 0}, {1400, 80}),
                            game::Say(game::ScreenText::IntroTagline), 46);
  ui.tagline = &tagline.Object();
  ui.skip = &ui::MakeButton(w, "IntroSkipButton", c, Place::At({1, 1}, {-170, -65}, {240, 84}),
                            game::Say(game::ScreenText::IntroSkip));
  return ui;
}

}  // namespace

game::FirstCinematicController& BuildLevelIntro(World& world, const LevelIntroLinks& links) {
  const Ground ground{world.FindObjectOfType<Terrain>()};

  // The intro's own eyes and ears; the player's take over at the end.
  SceneObject& cameraObject = world.CreateObject("IntroCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60.0f;
  camera.farClip = 120.0f;
  camera.depth = 10;
  AudioListener& ears = cameraObject.AddComponent<AudioListener>();
  AudioSource& interfaceSound = cameraObject.AddComponent<AudioSource>();
  interfaceSound.group = AudioGroup::Interface;

  // It ends as the player's view, so it sees as the player does: same lens, same flashlight.
  SceneObject& lamp = world.CreateObject("IntroCameraLight", &cameraObject.GetTransform());
  Light& flashlight = AddFlashlight(lamp);
  Pose playerEyes{ground.At("Yard") + Vec3(0, 1.77f, -4.5f), math::Identity()};
  if (const Camera* eye = links.player ? links.player->GetComponentInChildren<Camera>(true) : nullptr) {
    playerEyes = {eye->GetTransform().Position(), eye->GetTransform().Rotation()};
    camera.fieldOfView = eye->fieldOfView;
    if (const Light* theirs = eye->Object().GetComponent<Light>()) {
      flashlight.colour = theirs->colour;
      flashlight.intensity = theirs->intensity;
      flashlight.range = theirs->range;
      flashlight.spotAngle = theirs->spotAngle;
      flashlight.spotSoftness = theirs->spotSoftness;
    }
  }

  SceneObject& farmer = BuildFarmer(world);
  const IntroCanvas ui = BuildCanvas(world);
  const Vec3 yard = ground.At("Yard");
  AudioSource& door = PointSource(world, "IntroDoorSound", yard + Vec3(0, 1.2f, -6.0f), 35.0f);
  AudioSource& horn = PointSource(world, "IntroHornSound", ground.At("MarketSquare") + Vec3(14, 1, -10), 80.0f);
  AudioSource& call = PointSource(world, "IntroCallSound", yard + Vec3(-6.0f, 2.0f, 30.0f), 60.0f);

  SceneObject& director = world.CreateObject("IntroDirector");
  TimelinePlayer& intro = director.AddComponent<TimelinePlayer>();
  intro.duration = kDuration;
  const Walk walk = FarmerWalk(ground, 0.3f);
  const PoseTrack& walkTrack = AddWalkTrack(intro, farmer, walk.keys);
  AddFootsteps(intro, walkTrack, farmer, yard.y);
  AddCameraTrack(intro, cameraObject, ground, walkTrack, playerEyes);
  const float atDoor = walk.atDoor, inside = walk.inside;
  intro.AddActivation(&farmer, 0.0f, inside);
  // The intro's flashlight goes out with it, early or at its end: the player's own takes over.
  intro.AddActivation(&lamp, 0.0f, kDuration).afterStop = ActivationTrack::AfterStop::Inactive;
  intro.AddActivation(ui.title, 1.0f, 5.5f);
  intro.AddActivation(ui.tagline, 2.2f, 5.5f);
  intro.AddSound(1.2f, &horn, SoundBank::Get("horn_soft"), 0.6f);
  intro.AddSound(atDoor - 0.2f, &door, SoundBank::Get("door_open"));
  intro.AddSound(inside + 0.1f, &door, SoundBank::Get("door_close"));
  intro.AddSound(inside + 0.7f, &call, SoundBank::Get("distant_cry"), 0.9f);

  game::FirstCinematicController& controller = director.AddComponent<game::FirstCinematicController>();
  controller.cinematicDirector = Ref<TimelinePlayer>(&intro);
  controller.playerObject = links.player;
  controller.playerControllerObject = links.playerControls;
  controller.cinematicCanvasPart = Ref<SceneObject>(ui.root);
  controller.cinematicCharacter = Ref<SceneObject>(&farmer);
  controller.cinematicCamera = Ref<Camera>(&camera);
  controller.cinematicAudioListener = Ref<AudioListener>(&ears);
  controller.cinematicAudioSource = Ref<AudioSource>(&interfaceSound);
  controller.skipSoundClip = SoundBank::Get("skip");
  Ref<game::FirstCinematicController> ref(&controller);
  ui.skip->onClick.Add(controller, [ref] {
    if (ref) ref->SkipCinematic();
  });
  return controller;
}

void BuildIntro(LevelContext& level) {
  BuildLevelIntro(level.world, {Ref<SceneObject>(&level.Made<game::PlayerController>("Player").Object()),
                                Ref<SceneObject>(&level.controls->Object())});
}

}  // namespace content
