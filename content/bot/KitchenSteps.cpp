/*
 * Builds the cooking part of the bot's step list: one pide for each slot of the box, then the
 * box's delivery. The steps depend on their order, since each works on what the ones before it
 * left behind, from bowl to board to furnace to box. The bowl and board helpers pair an item to
 * hold with a station to use and a check on that station's own state, so a step ends on what the
 * station reports and not on the tap.
 */
#include "content/bot/KitchenSteps.h"

#include <functional>
#include <string>

#include "content/bot/BotSteps.h"
#include "content/bot/Refetch.h"
#include "content/bot/StationSteps.h"
#include "engine/scene/SceneObject.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/DoughRollerSequence.h"
#include "game/kitchen/FurnaceController.h"
#include "game/kitchen/MixingBowlInteractable.h"
#include "game/kitchen/PideBox.h"
#include "game/tasks/TaskManager.h"

namespace content {
using namespace engine;

namespace {

// Searched for on every call instead of being kept, so no step holds a pointer into the scene. The
// callers test for null before using it.
game::MixingBowlInteractable* Bowl(World& w) { return w.FindObjectOfType<game::MixingBowlInteractable>(); }
game::DoughRollerSequence* Board(World& w) { return w.FindObjectOfType<game::DoughRollerSequence>(); }
// An empty hand gives an empty string, which simply fails the comparison with an item's name.
std::string CarriedName() {
  const game::PickupSystem* hand = game::PickupSystem::Instance();
  return hand && hand->GetCarriedObject() ? hand->GetCarriedObject()->Name() : std::string();
}

// `added` picks which of the bowl's flags ends the step, so flour, egg and whisk share this one
// function. With no bowl in the world the check stays false and the step is not done.
std::unique_ptr<BotStep> IntoBowl(const char* item, bool (game::MixingBowlInteractable::*added)() const) {
  // A broken egg lost at a catch may have been trodden through the ground: a new one is made then.
  Refetch fetch = std::string(item) == "BrokenEgg"
                      ? Refetch([](World&) { return CarriedName() == "BrokenEgg"; }, MakeBrokenEgg())
                      : RefetchByName(item);
  return UseStationWith(std::string("put ") + item + " into the bowl", std::string("put ") + item + " into the bowl",
                        std::move(fetch), [](World& w, const Vec3&) -> SceneObject* { return Bowl(w) ? &Bowl(w)->Object() : nullptr; },
                        [added](World& w) { return Bowl(w) && (Bowl(w)->*added)(); });
}

// With `item` in the hand (fetched again if a catch takes it).
std::unique_ptr<BotStep> OnBoard(const std::string& what, const char* item,
                                 std::function<bool(const game::DoughRollerSequence&)> done) {
  return UseStationWith(what, what, item,
                        [](World& w, const Vec3&) -> SceneObject* { return Board(w) ? &Board(w)->Object() : nullptr; },
                        [done](World& w) { return Board(w) && done(*Board(w)); });
}

}  // namespace

void AddOnePide(std::vector<std::unique_ptr<BotStep>>& steps) {
  steps.push_back(PickUp("Flour"));
  steps.push_back(IntoBowl("Flour", &game::MixingBowlInteractable::FlourAdded));
  steps.push_back(MakeBrokenEgg());
  steps.push_back(IntoBowl("BrokenEgg", &game::MixingBowlInteractable::EggAdded));
  steps.push_back(PickUp("Whisk"));
  steps.push_back(IntoBowl("Whisk", &game::MixingBowlInteractable::WhiskAdded));
  // Also serves as the wait for the dough: while nothing loose bears that name the step stands
  // still and keeps running, until its time limit.
  steps.push_back(PickUp("Dough"));
  steps.push_back(OnBoard("laid the dough on the board", "Dough", [](const auto& b) { return b.DoughPlaced(); }));
  steps.push_back(PickUp("Roller"));
  // At least, not exactly: a stage already further on still ends the step.
  steps.push_back(OnBoard("rolled the dough once", "Roller", [](const auto& b) { return b.RollerStage() >= 1; }));
  // Asked for again in case the hand no longer has it. If the roller is still held, this step is
  // done on its first update.
  steps.push_back(PickUp("Roller"));
  steps.push_back(OnBoard("rolled the dough twice", "Roller", [](const auto& b) { return b.RollerStage() >= 2; }));
  steps.push_back(PickUp("RolledDough"));
  // In first, so that nothing is thrown out of the hand on the way: it waits for the fire.
  steps.push_back(PutDoughInFurnace());
  steps.push_back(FeedFurnace());
  steps.push_back(WaitForPide());
  steps.push_back(PickUp("Pide"));
  steps.push_back(PackPide());
}

void AddKitchenChain(std::vector<std::unique_ptr<BotStep>>& steps) {
  // Each round appends 18 steps, so a box of two slots would give 36, and 39 with the three below.
  // The box is picked up only after the last round has packed its pide.
  for (int i = 0; i < PideBoxSlots(); ++i) AddOnePide(steps);
  steps.push_back(PickUpFullBox());
  steps.push_back(DeliverBox());
  steps.push_back(WaitForTask(5));
}

}  // namespace content
