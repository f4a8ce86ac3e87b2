#pragma once
// Drives the real level for the benchmarks that run it (headless or in a window): opening it
// past its intro, a finger on the move stick, and a player walking a loop round the yard,
// turned towards each corner in turn as a thumb on the look pad would turn it.
#include <array>
#include <cmath>

#include "content/Content.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/device/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/player/JoystickRight.h"
#include "game/player/PlayerController.h"

namespace bench {

inline constexpr float kLevelFrame = 1.0f / 60.0f;

inline void Finger(engine::InputEventType type, int finger, engine::Vec2 at) {
  engine::InputQueue::Push({.type = type, .name = {}, .position = at, .delta = {}, .finger = finger, .button = 1, .value = 0});
}

// After the level scene was loaded: its first frame, the intro skipped, and play begun; false
// when the level is not there to drive.
inline bool PlayPastIntro(engine::World& world) {
  world.Frame(kLevelFrame);  // the navigation mesh bakes with the scene
  engine::SceneObject* skip = world.Find("IntroSkipButton");
  if (!skip) return false;
  skip->GetComponent<engine::Button>()->Click();
  for (int i = 0; i < 30; ++i) world.Frame(kLevelFrame);  // the player's controls come with play
  return world.Find("MoveBase") && world.FindObjectOfType<game::PlayerController>();
}

// Builds the level in `world` as the game does (a window's platform started first when asked)
// and plays past the intro; false when the level is not there to drive.
inline bool OpenLevel(engine::World& world, engine::Platform& platform, bool startPlatform = false) {
  engine::Log::SetConsoleEnabled(false);
  engine::Prefs::UseMemoryOnly();
  engine::InputQueue::Clear();
  content::RegisterContent();
  engine::Time::Reset();
  content::InstallSystems(world, platform);
  if (startPlatform && !platform.Start(world)) return false;
  world.LoadSceneNow(content::kLevelScene);
  return PlayPastIntro(world);
}

// A loop round the yard between the farmhouse door, the chicken run, the box table and the
// furnace, clear of the stations; the walker heads for each corner in turn.
class YardLoopWalker {
 public:
  explicit YardLoopWalker(engine::World& world)
      : world_(world),
        look_(world.FindObjectOfType<game::JoystickRight>()),
        player_(world.FindObjectOfType<game::PlayerController>()) {}

  // Holds the move stick forward with a finger for the rest of the run.
  void Start() {
    const engine::Vec2 base = world_.Find("MoveBase")->GetComponent<engine::UiRect>()->ScreenRect().Centre();
    Finger(engine::InputEventType::FingerDown, kFinger, base);
    Finger(engine::InputEventType::FingerMove, kFinger, base + engine::Vec2(0, -120));
  }
  void Stop() { Finger(engine::InputEventType::FingerUp, kFinger, engine::Vec2(0)); }

  // Turns the player towards the corner it walks to, and on to the next once it is there (or
  // after 4 s without getting there, should something stand in the way).
  void Steer() {
    const engine::Vec3 at = player_->GetTransform().Position();
    walked_ += glm::length(engine::Vec2(at.x, at.z) - last_);
    last_ = {at.x, at.z};
    const engine::Vec2 to = kCorners[corner_] - last_;
    secondsOnLeg_ += kLevelFrame;
    if (glm::length(to) < 1.0f || secondsOnLeg_ > 4.0f) {
      corner_ = (corner_ + 1) % kCorners.size();
      secondsOnLeg_ = 0;
    }
    if (look_) look_->rotX = std::atan2(to.x, to.y) * engine::math::kRadToDeg;
  }

  float MetresWalked() const { return walked_; }
  engine::Vec3 PlayerPosition() const { return player_->GetTransform().Position(); }

 private:
  static constexpr int kFinger = 1;
  static constexpr std::array<engine::Vec2, 6> kCorners{{{2, -3}, {-4, -3}, {-4, 4}, {0, 11}, {4, 9}, {4, 1}}};

  engine::World& world_;
  game::JoystickRight* look_;
  game::PlayerController* player_;
  size_t corner_ = 0;
  float secondsOnLeg_ = 0, walked_ = 0;
  engine::Vec2 last_{0};
};

}  // namespace bench
