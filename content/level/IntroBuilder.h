#pragma once
// The level's intro, about 13.5 s: the camera drifts over the lamp-lit market and follows the
// old farmer with his lantern across the yard to the farmhouse door, which opens and shuts
// behind him; something calls from the dark, and the camera turns to the yard from the
// porch, where the player stands. The title shows over the market, black bars frame the
// picture and a skip button ("IntroSkipButton") ends it at any time.
//
// The intro ends on the player's own view: its last key is the pose of the player's camera
// as it stands when the intro is built, so the hand-over does not jump.
#include "content/level/LevelContext.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace game {
class FirstCinematicController;
}

namespace content {

struct LevelIntroLinks {
  // The player's body with its camera and ears, hidden while the intro plays.
  engine::Ref<engine::SceneObject> player;
  // The on-screen controls (sticks and buttons), hidden with the player.
  engine::Ref<engine::SceneObject> playerControls;
};

// Builds the intro over the level (after its terrain, props and player) and returns its
// controller, which plays it on the first frame.
game::FirstCinematicController& BuildLevelIntro(engine::World& world, const LevelIntroLinks& links);
// The intro over the level's player and its controls.
void BuildIntro(LevelContext& level);

}  // namespace content
