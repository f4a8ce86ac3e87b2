#pragma once
// A tall wardrobe of dark wood that a grown person can stand in: a carcass on four short legs
// under a moulded cornice, and two panelled doors with brass handles meeting in the middle.
// It stands on y = 0 facing +z. The doors are the children "LeftDoor" and "RightDoor" (as seen
// from in front: the left one on +x), each turning about a hinge at its outer front edge; an
// open door has swung out towards +z. The solid boards of the carcass are listed for whoever
// makes it something to bump into.
#include <span>

#include "content/meshes/FarmMeshes.h"

namespace content::meshes {

struct WardrobeShape {
  static constexpr float kWidth = 1.3f;
  static constexpr float kDepth = 1.0f;        // from the back to the face of the closed doors
  static constexpr float kHeight = 2.32f;      // to the top of the cornice
  static constexpr float kFloor = 0.085f;      // the top of the bottom board, over the short legs
  static constexpr float kInnerTop = 2.16f;    // the underside of the top board
  static constexpr float kLeafWidth = 0.65f;   // each door, from its hinge to the middle
  static constexpr float kLeafThickness = 0.03f;
  static constexpr float kOpenDegrees = 105.0f;  // the left door's turn about y; the right one's is -
  static constexpr float kLeafHeight = kInnerTop - kFloor;
  // Where a door's hinge sits: at the outer edge of the carcass's front, behind the door.
  static engine::Vec3 HingeAt(bool left) {
    return {left ? kWidth * 0.5f : -kWidth * 0.5f, kFloor, kDepth * 0.5f - kLeafThickness};
  }
};
inline constexpr const char* kWardrobeDoors[] = {"LeftDoor", "RightDoor"};

// The back, the sides, the top with its cornice and the bottom board (which is stood on).
std::span<const BoxPart> WardrobeBoards();
engine::SceneObject& BuildWardrobe(engine::World& world);

}  // namespace content::meshes
