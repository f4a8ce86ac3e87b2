#include "content/level/LevelMap.h"

#include <cassert>

namespace content {
namespace {
using K = PlaceKind;

// The yard in the middle with the farmhouse on its south side, the market square to the
// north-east, the assembly shed in the south-west clearing, the woods round them all. The
// truck's road leaves the yard's east side, runs along the market's south edge and loops back
// through the eastern woods; the monster walks a ring round yard and market.
const LevelPlace kPlaces[] = {
    // The middle of the yard, beaten earth between the house, the run, the barrels and the furnace.
    {"Yard", K::Marker, {0.0f, 0.0f}, 0, 1.0f},
    // The farmhouse: its door faces north over the yard; the player starts on the porch.
    {"Spawn", K::Marker, {0.0f, -4.5f}, 0, 0.5f},
    {"FarmhouseDoor", K::Marker, {0.0f, -6.0f}, 0, 1.0f},
    // The kitchen, inside the house: the table with the mixing bowl on it, the dough roller.
    {"KitchenTable", K::Station, {-2.6f, -11.2f}, 0, 1.2f},
    {"MixingBowl", K::Station, {-2.6f, -11.2f}, 0, 0.4f},  // stands on the kitchen table
    {"DoughRoller", K::Station, {2.6f, -11.2f}, 0, 1.2f},
    // The stands by the kitchen's side walls where the whisk and the rolling pin wait.
    {"WhiskStand", K::Station, {-4.2f, -9.4f}, 90, 0.4f},
    {"RollerStand", K::Station, {4.2f, -9.4f}, 270, 0.4f},
    // The table by the furnace where the empty pide box waits.
    {"BoxTable", K::Station, {6.2f, 7.6f}, 270, 0.7f},
    // The yard: the furnace on its east side, the wood pile by the barrels, the coop in the run.
    {"Furnace", K::Station, {9.0f, 5.0f}, 270, 1.5f},
    {"WoodPile", K::Station, {6.0f, -1.0f}, 0, 0.8f},
    {"ChickenCoop", K::Station, {-11.3f, 8.3f}, 90, 1.0f},
    {"ChickenRun", K::Prop, {-10.0f, 6.0f}, 0, 4.0f},
    // Where the spawner scatters flour and wood about the yard, on open ground.
    {"ItemSpawn1", K::ItemSpawn, {-5.5f, -1.6f}, 0, 0.4f},
    {"ItemSpawn2", K::ItemSpawn, {-3.0f, 3.5f}, 0, 0.4f},
    {"ItemSpawn3", K::ItemSpawn, {3.5f, 3.0f}, 0, 0.4f},
    {"ItemSpawn4", K::ItemSpawn, {4.6f, -3.6f}, 0, 0.4f},
    {"ItemSpawn5", K::ItemSpawn, {-4.2f, -4.4f}, 0, 0.4f},
    {"ItemSpawn6", K::ItemSpawn, {1.5f, 8.0f}, 0, 0.4f},
    {"ItemSpawn7", K::ItemSpawn, {-2.5f, 10.5f}, 0, 0.4f},
    {"ItemSpawn8", K::ItemSpawn, {10.8f, 0.8f}, 0, 0.4f},
    {"ItemSpawn9", K::ItemSpawn, {3.0f, -1.2f}, 0, 0.4f},
    {"ItemSpawn10", K::ItemSpawn, {-6.8f, 0.8f}, 0, 0.4f},
    {"ItemSpawn11", K::ItemSpawn, {11.8f, 7.0f}, 0, 0.4f},
    {"ItemSpawn12", K::ItemSpawn, {5.5f, 11.5f}, 0, 0.4f},
    // The farmhouse's old radio by the front wall, the television against the east wall by the
    // dough roller, both turned to the room.
    {"Radio", K::Prop, {-4.3f, -7.0f}, 90, 0.45f},
    {"Television", K::Prop, {4.45f, -11.8f}, 270, 0.5f},
    {"CrateStack", K::Prop, {-7.9f, -2.6f}, 0, 1.2f},
    {"Barrels", K::Prop, {7.5f, -2.9f}, 0, 1.2f},
    // The market: a stone square with three stalls along its north side, facing south.
    {"MarketSquare", K::Marker, {24.0f, 24.0f}, 0, 8.0f},
    {"MarketStall1", K::Prop, {19.0f, 29.5f}, 180, 1.8f},
    {"MarketStall2", K::Prop, {24.0f, 29.5f}, 180, 1.8f},
    {"MarketStall3", K::Prop, {29.0f, 29.5f}, 180, 1.8f},
    // The woman who keeps the third stall, behind its counter.
    {"Bystander", K::Marker, {29.0f, 30.6f}, 180, 0.4f},
    // The truck's loop, driven in this order, and where it waits for the boxes.
    {"TruckRoute1", K::Route, {15.0f, -16.0f}, 0, 3.0f},
    {"TruckStop", K::Station, {15.0f, -2.0f}, 0, 2.5f},
    {"TruckRoute2", K::Route, {16.0f, 11.0f}, 0, 3.0f},
    {"TruckRoute3", K::Route, {34.0f, 12.0f}, 0, 3.0f},
    {"TruckRoute4", K::Route, {36.0f, -10.0f}, 0, 3.0f},
    {"TruckRoute5", K::Route, {26.0f, -22.0f}, 0, 3.0f},
    // The electronics assembly station, in the shed in the clearing south-west of the house.
    {"AssemblyStation", K::Station, {-22.0f, -12.0f}, 90, 1.5f},
    // The tools of the shed: the shovel leans on its back wall, the revolver lies on a crate.
    {"ShovelSpot", K::Station, {-23.4f, -14.2f}, 90, 0.5f},
    {"RevolverCrate", K::Station, {-22.8f, -10.0f}, 0, 0.6f},
    // Where the electronic parts may lie: round the shed and on the way there from the yard.
    {"PartSpawn1", K::PartSpawn, {-19.0f, -8.6f}, 0, 0.4f},
    {"PartSpawn2", K::PartSpawn, {-25.2f, -16.0f}, 0, 0.4f},
    {"PartSpawn3", K::PartSpawn, {-18.2f, -15.0f}, 0, 0.4f},
    {"PartSpawn4", K::PartSpawn, {-25.0f, -8.0f}, 0, 0.4f},
    {"PartSpawn5", K::PartSpawn, {-14.0f, -6.0f}, 0, 0.4f},
    {"PartSpawn6", K::PartSpawn, {-12.0f, -10.5f}, 0, 0.4f},
    {"PartSpawn7", K::PartSpawn, {-15.5f, -1.5f}, 0, 0.4f},
    {"PartSpawn8", K::PartSpawn, {-9.5f, -13.5f}, 0, 0.4f},
    // Where treasure may lie, out in the woods.
    {"Treasure1", K::Treasure, {-30.0f, 22.0f}, 0, 1.0f},
    {"Treasure2", K::Treasure, {-14.0f, 34.0f}, 0, 1.0f},
    {"Treasure3", K::Treasure, {6.0f, 36.0f}, 0, 1.0f},
    {"Treasure4", K::Treasure, {34.0f, -30.0f}, 0, 1.0f},
    {"Treasure5", K::Treasure, {-32.0f, -28.0f}, 0, 1.0f},
    {"Treasure6", K::Treasure, {-6.0f, -32.0f}, 0, 1.0f},
    // The monster's round, walked in this order, round the yard and the market.
    {"Waypoint1", K::Waypoint, {0.0f, -22.0f}, 0, 1.0f},
    {"Waypoint2", K::Waypoint, {-18.0f, -22.0f}, 0, 1.0f},
    {"Waypoint3", K::Waypoint, {-28.0f, 2.0f}, 0, 1.0f},
    {"Waypoint4", K::Waypoint, {-20.0f, 20.0f}, 0, 1.0f},
    {"Waypoint5", K::Waypoint, {-2.0f, 26.0f}, 0, 1.0f},
    {"Waypoint6", K::Waypoint, {12.0f, 38.0f}, 0, 1.0f},
    {"Waypoint7", K::Waypoint, {36.0f, 30.0f}, 0, 1.0f},
    {"Waypoint8", K::Waypoint, {38.0f, 6.0f}, 0, 1.0f},
    {"Waypoint9", K::Waypoint, {22.0f, -14.0f}, 0, 1.0f},
    // And one in the yard itself, so that a player at the chores draws it in.
    {"Waypoint10", K::Waypoint, {-3.0f, 6.0f}, 0, 1.0f},
    // Where the testers' objects stand when they are asked for, north of the chicken run.
    {"TestCorner", K::Marker, {-7.5f, 12.5f}, 180, 1.0f},
    // Places to hide.
    {"HideHouseCorner", K::Hiding, {-4.2f, -13.2f}, 0, 0.4f},
    {"HideBehindCrates", K::Hiding, {-9.4f, -3.7f}, 0, 0.4f},
    {"HideBehindBarrels", K::Hiding, {8.6f, -2.9f}, 0, 0.4f},
    {"HideBehindStalls", K::Hiding, {24.0f, 31.4f}, 0, 0.4f},
    // A wall of straw bales west of the house, its face to the yard, and the lee behind it.
    {"HayBales", K::Prop, {-12.0f, -7.5f}, 58, 2.0f},
    {"HideBehindBales", K::Hiding, {-12.8f, -8.0f}, 0, 0.4f},
    // A wardrobe against the farmhouse's back wall between the kitchen shelves, its doors to the
    // room, and the room inside it to stand in with them shut.
    {"Wardrobe", K::Prop, {0.0f, -13.33f}, 0, 0.8f},
    {"HideInWardrobe", K::Hiding, {0.0f, -13.33f}, 0, 0.4f},
    // A shelter beside the truck stop, south-west of it and clear of the road: its back wall to
    // the road, open towards the house, and the lee under its roof.
    {"TruckShelter", K::Prop, {10.8f, -8.5f}, 270, 2.0f},
    {"HideInShelter", K::Hiding, {11.15f, -8.5f}, 0, 0.4f},
};

const FlatGround kFlat[] = {
    {"Yard", {0.0f, 0.0f}, 16.0f},
    {"Market", {24.0f, 24.0f}, 10.0f},
    {"AssemblyShed", {-22.0f, -12.0f}, 4.5f},
};

// Inside the walls: the farmhouse behind its door (10 by 8 m), the assembly shed open to the
// east (its bench's yaw).
const SoundRoom kRooms[] = {
    {"Farmhouse", RoomKind::House, {0.0f, -10.0f}, {4.9f, 3.9f}, 0},
    {"AssemblyShed", RoomKind::Shed, {-22.0f, -12.0f}, {2.8f, 1.7f}, 90},
};

}  // namespace

std::span<const LevelPlace> LevelMap::Places() { return kPlaces; }
std::span<const SoundRoom> LevelMap::SoundRooms() { return kRooms; }
std::span<const FlatGround> LevelMap::FlatPlaces() { return kFlat; }

const LevelPlace& LevelMap::Get(std::string_view name) {
  for (const LevelPlace& p : kPlaces)
    if (name == p.name) return p;
  assert(false && "no such place on the level's map");
  return kPlaces[0];
}

std::vector<const LevelPlace*> LevelMap::OfKind(PlaceKind kind) {
  std::vector<const LevelPlace*> list;
  for (const LevelPlace& p : kPlaces)
    if (p.kind == kind) list.push_back(&p);
  return list;
}

}  // namespace content
