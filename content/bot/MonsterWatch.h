#pragma once
// The bot keeps watch on the monster while it works. Once the monster chases it (what a player
// hears as the found shriek and the chase music), it leaves its step, holds the run button and
// runs along the navigation mesh to the nearest refuge the monster's eyes cannot reach: a
// hiding place of the map, or any point round it with something between it and the monster,
// never past the monster. It stays there until the monster has gone back to its round; with the
// monster still near, it runs on to the cover farthest from it until it is well away. Then the
// step it left carries on. It says "escaped the monster at 42.0 s" or "was caught at 42.0 s".
// With the loaded revolver in hand it stands and shoots the monster instead (BotGun), and goes
// back to its step while the monster lies stunned.
#include <memory>
#include <optional>
#include <vector>

#include "content/bot/BotGun.h"
#include "content/bot/BotStep.h"

namespace game {
class BazuBazuAI;
}

namespace content {

class MonsterWatch {
 public:
  // Each frame before the step; true while the monster keeps the bot busy.
  bool Busy(BotBody& body);
  int Escapes() const { return escapes_; }
  int Catches() const { return catches_; }
  int Stuns() const { return gun_.Stuns(); }

 private:
  // LyingLow: the chase is over but the monster is still near; the bot runs on to the cover
  // farthest from it.
  enum class Mode { Calm, Fleeing, LyingLow, Caught };
  void Flee(BotBody& body, const game::BazuBazuAI& monster);
  void LieLow(BotBody& body, const game::BazuBazuAI& monster);
  static bool Near(const engine::Vec3& at, const game::BazuBazuAI& monster);
  // The monster has searched longer than a search takes (held up on its way).
  bool SearchOutlasted(const game::BazuBazuAI& monster);
  std::optional<double> searchingSince_;
  struct Refuge {
    engine::Vec3 at;
    float length;    // of the path there
    bool reachable;  // before the monster, without passing it
    bool hidden;     // and out of its sight
    float lead = 0;  // metres ahead of the monster on arrival
  };
  static std::vector<engine::Vec3> Views(const game::BazuBazuAI& monster);
  Refuge Judge(BotBody& body, const game::BazuBazuAI& monster, const engine::Vec3& at) const;
  // The nearest hidden refuge, or with `farthest` the hidden one farthest from the monster.
  std::optional<engine::Vec3> PickRefuge(BotBody& body, const game::BazuBazuAI& monster, bool farthest = false) const;
  void HoldRun(BotBody& body, bool hold);
  static void Say(const char* line);

  Mode mode_ = Mode::Calm;
  std::optional<engine::Vec3> refuge_;
  double replanAt_ = 0, arrivedAt_ = 0, lyingLowSince_ = 0;
  std::vector<engine::Vec3> failed_;  // refuges where it found the bot this chase
  std::optional<engine::Vec2> runFinger_;
  BotGun gun_;
  int escapes_ = 0, catches_ = 0;
};

// A step that gives way to the watch while the monster hunts; its time limit grows by the time
// spent running and hiding.
class WatchfulStep : public BotStep {
 public:
  WatchfulStep(std::unique_ptr<BotStep> inner, std::shared_ptr<MonsterWatch> watch)
      : inner_(std::move(inner)), watch_(std::move(watch)) {}
  std::string Goal() const override { return inner_->Goal(); }
  std::string Achievement() const override { return inner_->Achievement(); }
  StepResult Update(BotBody& body) override;
  float TimeLimit() const override { return inner_->TimeLimit() + busyFor_; }

 private:
  std::unique_ptr<BotStep> inner_;
  std::shared_ptr<MonsterWatch> watch_;
  float busyFor_ = 0;
};

// Waits in the open middle of the yard until the watch has seen the bot get away from a chase
// (put it under that watch).
std::unique_ptr<BotStep> OutlastTheMonster(std::shared_ptr<MonsterWatch> watch);
// Every step but the first (skipping the intro) under one watch.
std::vector<std::unique_ptr<BotStep>> KeepingWatch(std::vector<std::unique_ptr<BotStep>> steps,
                                                   std::shared_ptr<MonsterWatch> watch);

}  // namespace content
