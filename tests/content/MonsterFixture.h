#pragma once
// The real level with its monster, past the intro, at a chosen difficulty (the preference is
// stored before the level loads, as the menu would). The monster sleeps through its grace
// after the intro; WakeNow() ends that at once.
#include <gtest/gtest.h>

#include "content/level/LevelMap.h"
#include "content/level/MonsterWake.h"
#include "engine/core/Prefs.h"
#include "engine/physics/CharacterMover.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/PrefKeys.h"
#include "tests/content/LevelFixture.h"

namespace content::testing {

using AIState = game::BazuBazuAI::AIState;

class MonsterLevelFixture : public LevelFixture {
 protected:
  explicit MonsterLevelFixture(int difficulty = 2, int captions = 1) : difficulty_(difficulty), captions_(captions) {}

  void SetUp() override {
    engine::Prefs::SetInt(game::PrefKeys::kDifficulty, difficulty_);
    engine::Prefs::SetInt(game::PrefKeys::kCaptions, captions_);
    LevelFixture::SetUp();
    if (HasFatalFailure()) return;
    monster = W().FindObjectOfType<game::BazuBazuAI>();
    ASSERT_NE(monster, nullptr);
    wake = monster->Object().GetComponent<MonsterWake>();
    ASSERT_NE(wake, nullptr);
  }

  void WakeNow() {
    wake->graceSeconds = 0;
    Step();
    ASSERT_FALSE(monster->isPassive);
  }
  // Puts the player somewhere at once, as a respawn does.
  void PutPlayer(const engine::Vec3& at) {
    auto* mover = player->Object().GetComponent<engine::CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition(at);
    mover->SetEnabled(true);
  }
  engine::Vec3 GroundAt(std::string_view place) const {
    const engine::Vec2 at = LevelMap::At(place);
    return {at.x, LevelMap::kGroundHeight + 0.05f, at.y};
  }

  game::BazuBazuAI* monster = nullptr;
  MonsterWake* wake = nullptr;

 private:
  int difficulty_, captions_;
};

}  // namespace content::testing
