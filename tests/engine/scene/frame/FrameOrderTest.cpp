// One whole frame with the engine's real systems, made in a scrambled order: the log of the
// second frame must read input, fixed steps, starts, updates, sequences, agents, animators,
// late updates, audio, draw, destruction and scene load, in that order. The renderer needs a
// GL context, so a stand-in at its place draws the overlay pass as the renderer does.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Terrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
const Vec3 kRayOrigin{7, 40, 7};

// Notes what happens, and before each note whatever the systems moved since the last one.
struct FrameLog {
  Lines lines;
  Ref<SceneObject> ball;
  Ref<NavAgent> agent;
  Ref<AudioSource> voice;
  Vec3 ballAt{0}, agentAt{0};
  float voiceTime = 0.0f;

  void Note(std::string what) {
    Watch();
    lines.push_back(std::move(what));
  }
  void Watch() {
    Changed(ball ? ball->GetTransform().Position() : Vec3(0), ballAt, "the body moves");
    Changed(agent ? agent->GetTransform().Position() : Vec3(0), agentAt, "the agent walks");
    const float t = voice ? voice->PlaybackTime() : 0.0f;
    if (t != voiceTime) lines.push_back("the voice plays on");
    voiceTime = t;
  }
  void Changed(const Vec3& now, Vec3& before, const char* what) {
    if (now != before) lines.push_back(what);
    before = now;
  }
};

class Recorder : public Component {
 public:
  explicit Recorder(FrameLog& log) : log_(log) {}
  void OnTriggerEnter(Collider&) override { log_.Note("trigger enter"); }
  void OnTriggerStay(Collider&) override { log_.Note("trigger stay"); }
  void OnDrawOverlay() override { log_.Note("draw"); }

 protected:
  void OnStart() override {
    log_.Note("start");
    StartSequence(EachFrame());
  }
  void OnFixedUpdate() override { log_.Note("fixed update"); }
  void OnUpdate() override { log_.Note("update"); }
  void OnLateUpdate() override { log_.Note("late update"); }
  void OnDestroy() override { log_.Note("destroy"); }

 private:
  Sequence EachFrame() {
    for (;;) {
      log_.Note("sequence");
      co_await NextFrame();
    }
  }
  FrameLog& log_;
};

// The renderer's part of the frame without GL: it runs the overlay pass and looks at the
// physics debug view it would draw.
class DrawStandIn : public WorldSystem {
 public:
  int Order() const override { return SystemOrder::kRender; }
  void OnDraw(World& world) override {
    world.DispatchDrawOverlay();
    rayDrawn = false;
    for (const DebugLine& line : PhysicsWorld::Of(world).DebugLines()) rayDrawn |= line.from == kRayOrigin;
  }
  bool rayDrawn = false;
};

class FrameOrder : public testing::WorldTest {
 protected:
  static constexpr float kFrameTime = 0.045f;  // two fixed steps in the second frame

  void SetUp() override {
    Screen::Set(1280, 720);
    InputQueue::Clear();
    Scenes::Clear();
    Scenes::Register(0, "Next", [this](World&) { log_.Note("scene built"); });
    W().sceneLoaded.Add([this](const SceneInfo&) { log_.Note("scene loaded"); });
  }
  void TearDown() override {
    Scenes::Clear();
    InputQueue::Clear();
  }

  // Everything is made to survive the scene load, so only the doomed object is destroyed.
  SceneObject& Keep(std::string name) {
    SceneObject& o = Make(std::move(name));
    o.SetSurvivesSceneLoad(true);
    return o;
  }

  void MakeSystemsScrambled() {
    draw_ = &W().AddSystem<DrawStandIn>();
    AudioWorld::Of(W());
    AnimatorSystem::Of(W());
    NavigationWorld::Of(W());
    UiSystem::Of(W());
    PhysicsWorld::Of(W()).debugDraw = true;
  }

  void MakeScene() {
    Keep("Recorder").AddComponent<Recorder>(log_);

    SceneObject& canvas = Keep("Canvas");
    canvas.AddComponent<Canvas>().referenceResolution = {1280, 720};
    UiRect& button = Make("Button", &canvas.GetTransform()).AddComponent<UiRect>();
    button.pivot = Vec2{0};
    button.Place({0, 0}, {1280, 720});
    button.onPointerDown.Add([this](const PointerEventData&) {
      log_.Note("pointer down");
      PhysicsWorld::Of(W()).Raycast(kRayOrigin, {0, -1, 0});
    });

    auto ground = std::make_shared<TerrainData>(31, Vec3(15, 10, 15));
    Keep("Ground").AddComponent<Terrain>(ground);
    SceneObject& walker = Keep("Walker");
    walker.GetTransform().SetPosition({2, 0, 2});
    NavAgent& agent = walker.AddComponent<NavAgent>();
    agent.SetDestination({12, 0, 12});
    log_.agent = Ref<NavAgent>(&agent);

    auto clip = std::make_shared<AnimationClip>("Sway", true);
    clip->Float("sway", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>("Sway");
    controller->AddState("Sway", clip);
    Animator& animator = walker.AddComponent<Animator>(controller);
    animator.BindFloat("sway", [this](float) { log_.Note("the animator poses"); });

    Keep("Ears").AddComponent<AudioListener>();
    AudioSource& voice = Keep("Voice").AddComponent<AudioSource>();
    const std::vector<float> silence(48000 * 10, 0.0f);
    voice.clip = AudioClip::FromSamples("hum", silence, 48000);
    voice.Play();
    log_.voice = Ref<AudioSource>(&voice);
  }

  // Made between the frames: a falling body inside a trigger volume, a late component, and an
  // object to destroy.
  void ArrangeSecondFrame() {
    SceneObject& volume = Keep("Volume");
    volume.GetTransform().SetPosition({7, 30, 7});
    auto& box = volume.AddComponent<BoxCollider>();
    box.SetSize(Vec3(4));
    box.SetTrigger(true);
    volume.AddComponent<Recorder>(log_);
    SceneObject& ball = Keep("Ball");
    ball.GetTransform().SetPosition({7, 30, 7});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    ball.AddComponent<RigidBody>();
    log_.ball = Ref<SceneObject>(&ball);

    SceneObject& doomed = Keep("Doomed");
    doomed.AddComponent<Recorder>(log_);  // starts with the others and is destroyed at the end
    W().Destroy(doomed);

    InputEvent down;
    down.type = InputEventType::FingerDown;
    down.position = {640, 360};
    InputQueue::Push(down);
    W().LoadScene(0);
  }

  FrameLog log_;
  DrawStandIn* draw_ = nullptr;
};

TEST_F(FrameOrder, RunsEveryPhaseInItsPlaceWhateverOrderTheSystemsWereMadeIn) {
  MakeSystemsScrambled();
  MakeScene();
  Step(1, kFrameTime);
  ArrangeSecondFrame();
  log_.Watch();
  log_.lines.clear();
  Step(1, kFrameTime);

  const Lines expected{
      "pointer down",
      // Two steps; the volume's recorder has not started yet, so only the first one's fixed update.
      "fixed update", "the body moves", "trigger enter",
      "fixed update", "the body moves", "trigger stay",
      // The volume's recorder starts; its sequence runs to its first wait at once. The doomed
      // one, marked for destruction, neither starts nor updates.
      "start", "sequence",
      "update", "update",
      "sequence",  // the first recorder's, resumed
      "the agent walks", "the animator poses",
      "late update", "late update",
      "the voice plays on", "draw", "draw",
      "destroy",
      "scene built", "scene loaded"};
  EXPECT_EQ(log_.lines, expected);
  EXPECT_TRUE(draw_->rayDrawn) << "a ray cast while the input is handled is in the debug view";
}

}  // namespace
}  // namespace engine
