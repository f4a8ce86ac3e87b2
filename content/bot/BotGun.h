#pragma once
// The bot's revolver against the monster: while it holds the loaded revolver and the monster
// chasing it stands in plain view within range, it stops running, turns until the crosshair
// rests on the monster and fires, as a player would. It says "stunned the monster at 42.0 s"
// once a shot of its own has knocked it down.
#include "content/bot/BotStep.h"

namespace game {
class BazuBazuAI;
}

namespace content {

class BotGun {
 public:
  static constexpr float kRange = 18.0f;  // metres: nearer than the monster's eyes reach, so it is seen coming

  // True while it aims or fires at the chasing monster (the run is left to the watch otherwise).
  bool Fight(BotBody& body, const game::BazuBazuAI& monster);
  // True once, on the frame the monster lies knocked down by the bot's last shot.
  bool Stunned(const game::BazuBazuAI& monster);
  int Stuns() const { return stuns_; }

 private:
  double shotAt_ = -1e9;  // game time of the last shot
  int stuns_ = 0;
};

}  // namespace content
