#pragma once
// Keeps the monster asleep (passive) while the intro plays and for `graceSeconds` of play after
// it, so a new player can find the sticks and the first chore before the hunt begins; then
// wakes it once, unless no lives are left (then it stays passive, as a caught-out game wants).
// Without an intro in the level it counts from the level's first frame.
#include "engine/scene/Component.h"
#include "game/frontend/FirstCinematicController.h"
#include "game/monster/BazuBazuAI.h"

namespace content {

class MonsterWake : public engine::Component {
 public:
  static constexpr float kDefaultGrace = 45.0f;

  engine::Ref<game::BazuBazuAI> monster;
  engine::Ref<game::FirstCinematicController> intro;  // none: the level's own, found at start
  float graceSeconds = kDefaultGrace;

  bool Woken() const { return woken_; }
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float awake_ = 0;  // seconds of play since the intro ended
  bool woken_ = false;
};

}  // namespace content
