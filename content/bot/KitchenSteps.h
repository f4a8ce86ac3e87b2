#pragma once
// The bot's steps through the kitchen chain, from the flour to the first delivery: using a
// station with what the hand holds, making a broken egg, feeding the furnace, waiting for the
// bake, packing and delivering the box.
#include <memory>
#include <vector>

#include "content/bot/BotStep.h"

namespace content {

// One dough from flour, egg and whisk to a pide in the hand, then into a box.
void AddOnePide(std::vector<std::unique_ptr<BotStep>>& steps);
// The whole chain with the tutorial on, ending when task 5 shows.
void AddKitchenChain(std::vector<std::unique_ptr<BotStep>>& steps);

}  // namespace content
