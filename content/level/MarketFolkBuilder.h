#pragma once
// The woman behind the third market stall: she idles, talks to a player who stands at her
// counter (a muttered line with its subtitle, at most one every 15 s),
// and cowers with a cry when the monster ("BazuBazu", built before her) comes by.
#include "content/level/LevelContext.h"

namespace content {

// Her lines as the subtitle shows them after `kBystanderSpeaker`, one per voice of "bystander_dialog".
inline constexpr const char* kBystanderSpeaker = "Market woman: ";
inline constexpr const char* kBystanderLines[] = {
    "Fresh eggs, fresh flour... few buyers after dark.",
    "Don't go into the woods tonight.",
    "Did you hear that? It screamed again.",
};

void BuildMarketFolk(LevelContext& level);

}  // namespace content
