#pragma once
// Every named place of the farm in one table: where the player starts, where each station of
// the chain stands, where the truck drives and stops, where treasure lies, the monster's round
// and the places to hide. Positions are world metres on the ground (x east, z north; the farm
// spans -50..50 both ways); a yaw in degrees where facing matters (0 faces north, +z, and 90
// east). The terrain levels the flat ground and keeps its trees off these places; the builders
// stand what they make on them.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace content {

enum class PlaceKind {
  Marker,    // a point others refer to: the spawn, the door
  Prop,      // where the props builder stands a prop (the yard's clutter, the market's stalls)
  Station,   // a station of the chain or of the tools: needs flat, clear ground
  Route,     // a corner of the truck's loop, in driving order
  Treasure,  // where treasure may lie buried
  Waypoint,  // a corner of the monster's round, in walking order
  Hiding,    // somewhere to hide from the monster
  ItemSpawn, // where the kitchen's spawner may put a loose item (flour, wood)
  PartSpawn, // where an electronic part may lie for the assembly station
};

struct LevelPlace {
  const char* name;
  PlaceKind kind;
  engine::Vec2 at;      // x, z
  float yaw = 0.0f;     // degrees about y
  float radius = 1.0f;  // metres of ground it needs clear (and level, for a station or a prop)
};

// Ground the terrain makes level, at the yard's height, with a gentle slope round it.
struct FlatGround {
  const char* name;
  engine::Vec2 centre;
  float radius;
};

// A room for the ear: inside it the night's wind drops and the room's reverb rings. A box on
// the ground round `centre`, its width along x and its depth along z turned by `yaw`.
enum class RoomKind { House, Shed };
struct SoundRoom {
  const char* name;
  RoomKind kind;
  engine::Vec2 centre;
  engine::Vec2 halfSize;
  float yaw = 0.0f;
};

class LevelMap {
 public:
  static constexpr float kSize = 100.0f;        // metres along x and z
  static constexpr float kHalfSize = kSize * 0.5f;
  static constexpr float kGroundHeight = 2.0f;  // metres, the height of every flat place

  static std::span<const LevelPlace> Places();
  static std::span<const FlatGround> FlatPlaces();
  static std::span<const SoundRoom> SoundRooms();
  // A place by name: the table must hold it.
  static const LevelPlace& Get(std::string_view name);
  // The places of one kind, in the table's order.
  static std::vector<const LevelPlace*> OfKind(PlaceKind kind);
  static engine::Vec2 At(std::string_view name) { return Get(name).at; }
};

}  // namespace content
