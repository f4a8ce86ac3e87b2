#pragma once
// The bot's steps in the menu.
#include <memory>

#include "content/bot/BotStep.h"

namespace content {

// From the menu's first loading panel to its main panel: past the congratulations of a won run
// (and the records beside the trophy), and "not now" to the rating prompt when it asks.
std::unique_ptr<BotStep> ReachMainMenu();

}  // namespace content
