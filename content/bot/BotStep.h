#pragma once
// One step of the bot's play-through: a small unit that looks at the level, acts through the
// bot's hands until its goal is reached, and says in one line what it achieved.
#include <memory>
#include <string>

#include "content/bot/BotHands.h"
#include "engine/scene/World.h"

namespace content {

enum class StepResult { Running, Done, Failed };

// What a step can see and do: the world, the hands, and the moves every step needs.
class BotBody {
 public:
  static constexpr int kStuckFrames = 120;
  BotBody(engine::World& world, BotHands& hands) : world_(world), hands_(hands) {}
  engine::World& World() const { return world_; }
  BotHands& Hands() const { return hands_; }

  engine::Vec3 Feet() const;
  engine::Vec3 Eye() const;
  // Walks along a path on the navigation mesh; true once within `reach` of the goal
  // (measured on the ground). Replans when the goal moves or the path runs out. Held up for
  // `patience` frames, it steps aside first.
  bool WalkTo(const engine::Vec3& goal, float reach, int patience = 2 * kStuckFrames);
  // The last walk has not moved the bot for a while (a fence, a wall, the truck in the way).
  bool Stuck() const { return framesWithoutProgress_ > kStuckFrames; }
  // Turns the view towards a point by dragging the look pad; true once within `toleranceDegrees`.
  bool LookAt(const engine::Vec3& point, float toleranceDegrees = 1.5f);
  void StandStill();

 private:
  engine::World& world_;
  BotHands& hands_;
  std::vector<engine::Vec3> path_;
  size_t corner_ = 0;
  engine::Vec3 plannedGoal_{1e9f};
  // Turns towards `next` and walks on, slower with little of the way left.
  void Steer(const engine::Vec3& next, float distanceLeft);
  static constexpr float kProgress = 0.3f;  // metres that count as having moved
  static constexpr int kDetourFrames = 75;
  static constexpr float kDetourMetres = 2.5f;
  engine::Vec3 standingAt_{1e9f};  // where it last counted as having moved
  int framesWithoutProgress_ = 0;
  engine::Vec3 detour_{0};
  int detourFrames_ = 0;
  bool detourLeft_ = false;
};

class BotStep {
 public:
  virtual ~BotStep() = default;
  // What the step is for, for the failure line ("pick up Flour").
  virtual std::string Goal() const = 0;
  // The progress line once it is done ("picked up Flour").
  virtual std::string Achievement() const = 0;
  virtual StepResult Update(BotBody& body) = 0;
  // Seconds of game time after which the step counts as failed.
  virtual float TimeLimit() const { return 90.0f; }
};

}  // namespace content
