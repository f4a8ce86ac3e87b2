#pragma once
// The tools in a headless world: the kitchen's world (the game's task file on the panel, the
// hand, a wallet) and a way to hear when a sound starts: every clip here outlasts the scenario,
// so a new voice is a new play.
#include <vector>

#include "tests/game/interaction/InteractionFixture.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game::testing {

class ToolsTest : public KitchenTest {
 protected:
  // Steps `seconds` and returns the game times at which sounds started.
  std::vector<double> SoundStarts(float seconds) {
    std::vector<double> starts;
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      const int before = Sounds();
      Step();
      for (int n = Sounds() - before; n > 0; --n) starts.push_back(engine::Time::GameTime());
    }
    return starts;
  }
  // Shows task `id` straight away, without the rows' delay.
  void ShowTaskNow(int id) {
    tasks_->ShowTask(id);
    Step();
  }
};

}  // namespace game::testing
