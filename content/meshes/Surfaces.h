#pragma once
// The kinds of ground the footsteps know, as the tags of what is walked on.
namespace content {

inline constexpr const char* kGroundGrass = "Grass";
inline constexpr const char* kGroundDirt = "Dirt";
inline constexpr const char* kGroundWood = "Wood";
inline constexpr const char* kGroundStone = "Stone";

}  // namespace content
