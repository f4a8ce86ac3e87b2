#pragma once
// The woman behind the third market stall: she idles, talks to a player who stands at her
// counter (a muttered line with its subtitle, at most one every 15 s),
// and cowers with a cry when the monster ("BazuBazu", built before her) comes by.
#include <string>

#include "content/level/LevelContext.h"
#include "game/language/ScreenTexts.h"

namespace content {

// Her lines as the subtitle shows them after `kBystanderSpeaker`, one per voice of "bystander_dialog".
inline constexpr game::ScreenText kBystanderSpeaker = game::ScreenText::BystanderSpeaker;
inline constexpr game::ScreenText kBystanderLines[] = {
    game::ScreenText::BystanderFreshEggs,
    game::ScreenText::BystanderWoods,
    game::ScreenText::BystanderScreamed,
};
// A line as the subtitle shows it, in the player's language.
inline std::string BystanderCaption(game::ScreenText line) {
  return std::string(game::Say(kBystanderSpeaker)) + game::Say(line);
}

void BuildMarketFolk(LevelContext& level);

}  // namespace content
