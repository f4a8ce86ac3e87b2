#pragma once
// The menu's night behind the panels: the farmhouse across a foggy yard with its lamp lit,
// pines around it, and the creature's dark silhouette with its glowing eyes at the tree line.
// In front of the camera stand the golden trophy (hidden until the player has won) and the
// run times, on a small sign in the scene.
#include "engine/scene/World.h"

namespace engine {
class Label;
}

namespace content {

struct MenuBackdrop {
  engine::SceneObject* trophy = nullptr;  // inactive
  engine::Label* timeText = nullptr;
};

MenuBackdrop BuildMenuBackdrop(engine::World& world);

}  // namespace content
