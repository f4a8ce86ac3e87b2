#pragma once
// The bot's steps from the assembly station to the win: it takes the revolver in the shed,
// brings the six electronic parts to the station, takes the metal detector it makes and searches
// the treasure places until the detector marks the spot, leaves the detector in front of the shed,
// digs at the spot with the shovel until the digging closes, opens the chest and picks up the
// golden statue; the run ends once the win banner shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/bot/BotStep.h"

namespace content {

void AddToolsChain(std::vector<std::unique_ptr<BotStep>>& steps);

// The parts of the chain, for tests that start part way.
// A part's kind as the bot's lines say it: "a Wire Spool", "an Electronic Card", "Metal Things".
std::string WithArticle(std::string_view kind);
// Done once the station counts `nth` parts of that kind.
std::unique_ptr<BotStep> HandInPart(const char* kind, int nth);
// With the revolver in hand, at the nearest ammunition box until the cylinder is full (or the
// wallet too light).
std::unique_ptr<BotStep> BuyBullets();
std::unique_ptr<BotStep> FindTheTreasure();
// Carries the detector in the hand out in front of the shed and lets it go there (done at once
// when the hand holds none).
std::unique_ptr<BotStep> LeaveTheDetector();
std::unique_ptr<BotStep> DigForTheTreasure();
std::unique_ptr<BotStep> OpenTheChest();
std::unique_ptr<BotStep> WaitForTheWin();

}  // namespace content
