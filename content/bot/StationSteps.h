#pragma once
// The bot's moves at the stations of the kitchen chain and at the truck.
#include <memory>

#include "content/bot/BotSteps.h"

namespace content {

// Walks to the station `pick` finds and uses it with what the hand holds, until `done`.
std::unique_ptr<BotStep> UseStation(std::string goal, std::string achievement, UseObjectStep::Pick pick,
                                    UseObjectStep::Check done);
// Ends holding a broken egg: picks up a broken egg if one lies about, else an egg (waiting for a
// hen to lay one if none lies about) and lets it fall so that it cracks.
std::unique_ptr<BotStep> MakeBrokenEgg();
// Throws logs into the furnace until its fire burns (done at once while it burns).
std::unique_ptr<BotStep> FeedFurnace();
// Lays the rolled dough in the furnace's mouth.
std::unique_ptr<BotStep> PutDoughInFurnace();
// Waits for the pide, putting a rolled dough that came out of the furnace unbaked in again.
std::unique_ptr<BotStep> WaitForPide();
// Puts the pide in the hand into a box with a free slot, the one with the most pide in it.
std::unique_ptr<BotStep> PackPide();
int PideBoxSlots();
std::unique_ptr<BotStep> PickUpFullBox();
// Lets the full box in the hand go onto the truck's bed.
std::unique_ptr<BotStep> DeliverBox();
std::unique_ptr<BotStep> WaitForTask(int task);

}  // namespace content
