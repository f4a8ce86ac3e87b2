#pragma once
// Bazu Bazu in the level: the body (content/meshes/MonsterModel) walking the navigation mesh
// on the ring of the map's waypoints round the yard, the market and the fields, its eyes on
// the player's layer, its sounds, its ragdoll limbs and the smoke it gets up in; the player's
// spawn point, the jumpscare's speaker and the camera shake on the player's side; the status
// manager's hold on it, the captions of its sounds, and its sleep through the intro and the
// first moments of play (MonsterWake). Built after the player and the status manager.
#include "content/level/LevelContext.h"

namespace content {

// The smoke template the monster gets up in.
inline constexpr const char* kMonsterSmoke = "MonsterSmoke";
// Where it stands when the level starts and after each catch: the far north of its round.
inline constexpr const char* kMonsterStart = "Waypoint6";

// Its eyes sit in its belly and look down, and they aim at the player's feet (the body's
// origin): so the player stays in the 21° cone from the edge of its 21 m sight (3° below
// straight ahead) down to the catch at 1.2 m (38° below), and anything knee high between
// them hides the player. Eyes in its head would lose the player 4 m before the catch.
inline constexpr float kMonsterEyeHeight = 1.1f;
inline constexpr float kMonsterEyeBack = 0.2f;    // behind its middle, still inside its body
inline constexpr float kMonsterEyePitch = 19.0f;  // degrees down

void BuildMonster(LevelContext& level);

}  // namespace content
