#pragma once
// What a step that works with an item in the hand does while the hand lacks it: the monster's
// catch makes the player let go of whatever they hold, and something let go at a station may
// not have gone in. It waits for the item to come to rest, then fetches it again.
#include <memory>
#include <string>

#include "content/bot/BotSteps.h"

namespace content {

class Refetch {
 public:
  static constexpr int kSettleFrames = 150;

  Refetch(const std::string& what, UseObjectStep::Pick pick, UseObjectStep::Check holding)
      : holding_(holding), fetch_(std::make_unique<UseObjectStep>("fetch " + what, "", std::move(pick), std::move(holding))) {}
  // Fetched by a step of its own (one that makes the item, say), done once `holding`.
  Refetch(UseObjectStep::Check holding, std::unique_ptr<BotStep> fetch) : holding_(std::move(holding)), fetch_(std::move(fetch)) {}
  // True while the hand lacks the item; the bot is on its way to it (or waiting for it to land).
  bool Missing(BotBody& body);
  // The item was let go on purpose: look for it again only once it has landed.
  void LetGo() { settling_ = kSettleFrames; }

 private:
  UseObjectStep::Check holding_;
  std::unique_ptr<BotStep> fetch_;
  int settling_ = 0;  // frames
};

// For the item of that name: the nearest one lying loose, held once the hand holds one so named.
Refetch RefetchByName(const std::string& name);

// Uses the station `station` finds with the item in the hand (`item` finds it loose, `holding`
// says it is in the hand), fetching the item again whenever the hand lacks it, until `done`.
std::unique_ptr<BotStep> UseStationWith(std::string goal, std::string achievement, const std::string& itemName,
                                        UseObjectStep::Pick station, UseObjectStep::Check done);
// The same with the item fetched as `item` says.
std::unique_ptr<BotStep> UseStationWith(std::string goal, std::string achievement, Refetch item, UseObjectStep::Pick station,
                                        UseObjectStep::Check done);

}  // namespace content
