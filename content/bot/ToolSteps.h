#pragma once
// The bot's steps from the assembly station to the win: it takes the revolver in the shed,
// brings the six electronic parts to the station, takes the metal detector it makes and searches
// the treasure places until the detector marks the spot, digs there with the shovel until the
// digging closes, opens the chest and picks up the golden statue; the run ends once the win
// banner shows.
#include <memory>
#include <vector>

#include "content/bot/BotStep.h"

namespace content {

void AddToolsChain(std::vector<std::unique_ptr<BotStep>>& steps);

// The parts of the chain, for tests that start part way.
// Done once the station counts `nth` parts of that kind.
std::unique_ptr<BotStep> HandInPart(const char* kind, int nth);
// With the revolver in hand, at the nearest ammunition box until the cylinder is full (or the
// wallet too light).
std::unique_ptr<BotStep> BuyBullets();
std::unique_ptr<BotStep> FindTheTreasure();
std::unique_ptr<BotStep> DigForTheTreasure();
std::unique_ptr<BotStep> OpenTheChest();
std::unique_ptr<BotStep> WaitForTheWin();

}  // namespace content
