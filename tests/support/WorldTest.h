#pragma once
// A headless world for tests: fixed frame time, seeded random, in-memory preferences and a
// capture of the log. Tests arrange objects, step frames or seconds and assert on the result.
// The locale is the plain one, so that texts whose language falls back on the system's read the
// same on every machine (and in the programs a test starts) unless a test chooses otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine::testing {

class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  WorldTest() {
    Time::SetSettings(TimeSettings{});
    Time::Reset();
    Time::SetTimeScale(1.0f);
    Random::Seed(1);
    Prefs::UseMemoryOnly();
    setenv("LC_ALL", "C", 1);
    Log::SetConsoleLevel(LogLevel::Warning);
    world_ = std::make_unique<World>();
  }
  ~WorldTest() override { world_.reset(); }

  World& W() { return *world_; }
  SceneObject& Make(std::string name, Transform* parent = nullptr) { return W().CreateObject(std::move(name), parent); }
  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) W().Frame(dt);
  }
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float dt = kFrame) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames < 1 ? 1 : frames, dt);
  }
  // Steps frames until `done` holds, at most `seconds`; false when it never did.
  template <typename Done>
  bool StepUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  LogCapture log_;
  std::unique_ptr<World> world_;
};

}  // namespace engine::testing
