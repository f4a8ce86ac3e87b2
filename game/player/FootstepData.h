#pragma once
// The step sounds of one kind of ground, found by the tag of the ground's object. The player
// and the monster list one entry per ground kind.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

struct FootstepData {
  std::string groundTag;
  std::vector<engine::AudioClipPtr> footstepClips;
};

}  // namespace game
