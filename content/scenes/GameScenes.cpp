#include "content/scenes/PlaceholderScenes.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace content {
namespace {
using namespace engine;

// Turns its object about Y at a steady rate.
class Spinner : public Component {
 public:
  float degreesPerSecond = 45.0f;

 protected:
  void OnUpdate() override { GetTransform().Rotate(Vec3(0, degreesPerSecond * Time::DeltaTime(), 0)); }

 public:
  void Report(ReportFields& f) const override { f.Set("yaw", GetTransform().EulerAngles().y); }
};

// Walks its object round a circle and counts the laps with a timed sequence.
class Walker : public Component {
 public:
  float radius = 5.0f;
  float lapSeconds = 4.0f;

  void Report(ReportFields& f) const override { f.Set("laps", laps_); }

 protected:
  void OnStart() override { StartSequence(CountLaps()); }
  void OnUpdate() override {
    angle_ += Time::DeltaTime() / lapSeconds * 2.0f * math::kPi;
    GetTransform().SetLocalPosition(Vec3(std::cos(angle_) * radius, 0, std::sin(angle_) * radius));
  }

 private:
  Sequence CountLaps() {
    for (;;) {
      co_await Wait(lapSeconds);
      ++laps_;
    }
  }
  float angle_ = 0.0f;
  int laps_ = 0;
};

void BuildMenu(World& world) {
  SceneObject& title = world.CreateObject("Title");
  title.AddComponent<Spinner>();
}

void BuildLevel(World& world) {
  SceneObject& centre = world.CreateObject("Centre");
  for (int i = 0; i < 3; ++i) {
    SceneObject& w = world.CreateObject("Walker " + std::to_string(i + 1), &centre.GetTransform());
    w.AddComponent<Walker>().radius = 3.0f + 2.0f * static_cast<float>(i);
  }
}

}  // namespace

void RegisterPlaceholderScenes() {
  Scenes::Register(0, "Menu", BuildMenu);
  Scenes::Register(1, "Level", BuildLevel);
}

}  // namespace content
