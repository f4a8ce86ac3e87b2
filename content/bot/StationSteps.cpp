#include "content/bot/StationSteps.h"

#include "content/bot/Refetch.h"
#include "content/bot/TruckSteps.h"
#include "content/meshes/StationMeshes.h"
#include "content/meshes/TruckModel.h"
#include "engine/core/Prefs.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/delivery/PathCarController.h"
#include "game/delivery/PickupBedTrigger.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/DoughBakeTimer.h"
#include "game/kitchen/FurnaceController.h"
#include "game/kitchen/PideBox.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"

namespace content {
using namespace engine;

namespace {

SceneObject* Held() {
  game::PickupSystem* hand = game::PickupSystem::Instance();
  return hand ? hand->GetCarriedObject() : nullptr;
}
bool Holding(const std::string& name) { return Held() && Held()->Name() == name; }

void TapDrop(BotBody& body) {
  SceneObject* button = body.World().Find("DropButton");
  if (button && button->ActiveInHierarchy() && !body.Hands().Tapping()) body.Hands().Tap(*button->GetComponent<UiRect>());
}

// Where to stand and what to look at to let something go into a place.
struct Spot {
  Vec3 stand, look;
};
using SpotOf = std::function<std::optional<Spot>(World&)>;

// Fetches an item (`pick`, held once `holding`), carries it to `where` and lets it go there,
// again and again until `done`.
class CarryAndDropStep : public BotStep {
 public:
  CarryAndDropStep(std::string goal, std::string said, UseObjectStep::Pick pick, UseObjectStep::Check holding, SpotOf where,
                   UseObjectStep::Check done)
      : goal_(std::move(goal)), said_(std::move(said)), where_(std::move(where)), done_(std::move(done)),
        item_("for " + goal_, std::move(pick), std::move(holding)) {}
  // Where to wait while `where` finds no place (none: where it stands).
  std::function<Vec3(World&)> waitAt;
  std::string Goal() const override { return goal_; }
  std::string Achievement() const override { return said_; }
  float TimeLimit() const override { return 300.0f; }  // the truck's round, the furnace's fire
  StepResult Update(BotBody& body) override {
    World& w = body.World();
    if (done_(w)) {
      body.StandStill();
      body.Hands().LiftLook();
      return StepResult::Done;
    }
    if (item_.Missing(body)) return StepResult::Running;
    const std::optional<Spot> spot = where_(w);
    if (!spot) {
      // Until the place is there to let it go into, where the wait holds nothing up (the truck
      // stopped by a player standing on its road would wait and honk for ever).
      if (!waitAt || body.WalkTo(waitAt(w), 0.6f)) body.StandStill();
      return StepResult::Running;
    }
    if (!body.WalkTo(spot->stand, 0.25f)) return StepResult::Running;
    if (body.LookAt(spot->look, 2.0f) && cooldown_-- <= 0) {
      TapDrop(body);
      cooldown_ = 30;  // let it land before trying again
      item_.LetGo();
    }
    return StepResult::Running;
  }

 private:
  std::string goal_, said_;
  SpotOf where_;
  UseObjectStep::Check done_;
  Refetch item_;

  int cooldown_ = 0;
};

std::optional<Spot> FurnaceSpot(World&) {
  game::FurnaceController* oven = game::FurnaceController::Instance();
  if (!oven) return std::nullopt;
  const Transform& t = oven->GetTransform();
  return Spot{t.Position() + t.Forward() * 1.85f, t.Position() + t.Forward() * 0.7f + Vec3(0, 0.9f, 0)};
}

std::optional<Spot> BedSpot(World& w) {
  game::PickupBedTrigger* bed = w.FindObjectOfType<game::PickupBedTrigger>();
  if (!bed) return std::nullopt;
  // The truck drives its round between deliveries: the box goes on only while it waits at its stop.
  const game::PathCarController* truck = w.FindObjectOfType<game::PathCarController>();
  if (truck && truck->IsActiveAndEnabled() && !truck->IsWaiting()) return std::nullopt;
  using T = meshes::TruckShape;
  const Transform& t = bed->GetTransform();
  return Spot{t.Position() + t.Forward() * (T::kBedRear - 1.25f), t.Position() + t.Forward() * (T::kBedRear + 0.6f) + Vec3(0, 1.0f, 0)};
}

UseObjectStep::Pick Loose(std::string name) {
  return [name](World& w, const Vec3& from) { return NearestLoose(w, name, from); };
}
UseObjectStep::Check Carrying(std::string name) {
  return [name](World&) { return Holding(name); };
}

// The nearest box that is, or is not, full; of those not full the one with the most pide in it,
// so that the pide of a box go into one box (the two boxes lie side by side on the table, and
// come to from another side after a chase the other one was nearer, and neither filled).
UseObjectStep::Pick Box(bool full) {
  return [full](World& w, const Vec3& from) -> SceneObject* {
    SceneObject* best = nullptr;
    int bestCount = -1;
    float bestDistance = 1e9f;
    for (game::PideBox* box : w.FindObjectsOfType<game::PideBox>()) {
      const Vec3 at = box->GetTransform().Position();
      if (box->IsFull() != full || &box->Object() == Held() || !WithinReach(w, at)) continue;
      const int count = full ? 0 : box->CurrentPideCount();
      const float d = glm::length(at - from);
      if (count > bestCount || (count == bestCount && d < bestDistance)) {
        bestCount = count;
        bestDistance = d;
        best = &box->Object();
      }
    }
    return best;
  };
}

class MakeBrokenEggStep : public BotStep {
 public:
  std::string Goal() const override { return "get a broken egg"; }
  std::string Achievement() const override { return "got a broken egg"; }
  float TimeLimit() const override { return 120.0f; }
  StepResult Update(BotBody& body) override {
    if (Holding("BrokenEgg")) {
      body.StandStill();
      return StepResult::Done;
    }
    if (Holding("Egg")) {
      body.StandStill();
      TapDrop(body);  // it cracks where it lands
      return StepResult::Running;
    }
    take_.Update(body);
    return StepResult::Running;
  }

 private:
  UseObjectStep take_{"pick up an egg", "",
                      [](World& w, const Vec3& from) {
                        SceneObject* broken = NearestLoose(w, "BrokenEgg", from);
                        return broken ? broken : NearestLoose(w, "Egg", from);
                      },
                      [](World&) { return Holding("BrokenEgg") || Holding("Egg"); }};
};

}  // namespace

std::unique_ptr<BotStep> UseStation(std::string goal, std::string achievement, UseObjectStep::Pick pick, UseObjectStep::Check done) {
  return std::make_unique<UseObjectStep>(std::move(goal), std::move(achievement), std::move(pick), std::move(done));
}

std::unique_ptr<BotStep> MakeBrokenEgg() { return std::make_unique<MakeBrokenEggStep>(); }

std::unique_ptr<BotStep> FeedFurnace() {
  return std::make_unique<CarryAndDropStep>("light the furnace", "threw logs into the furnace until it burned", Loose("Wood"),
                                            Carrying("Wood"), FurnaceSpot, [](World&) {
                                              game::FurnaceController* oven = game::FurnaceController::Instance();
                                              return oven && oven->IsBurning();
                                            });
}

std::unique_ptr<BotStep> PutDoughInFurnace() {
  return std::make_unique<CarryAndDropStep>(
      "put the rolled dough in the furnace", "put the rolled dough in the furnace", Loose("RolledDough"), Carrying("RolledDough"),
      FurnaceSpot, [](World& w) {
        // Baked already (a dough that went in while the bot was away from a chase, the fire
        // burning): no dough is left to put in.
        if (NearestLoose(w, "Pide", Vec3(0))) return true;
        // In, and come to rest there: a dough that only passes through the mouth is not in.
        for (game::DoughBakeTimer* dough : w.FindObjectsOfType<game::DoughBakeTimer>()) {
          const RigidBody* body = dough->Object().GetComponent<RigidBody>();
          if (dough->IsInFurnace() && &dough->Object() != Held() && (!body || glm::length(body->Velocity()) < 0.05f)) return true;
        }
        return false;
      });
}

namespace {

bool DoughInFurnace(World& w) {
  for (game::DoughBakeTimer* dough : w.FindObjectsOfType<game::DoughBakeTimer>())
    if (dough->IsInFurnace()) return true;
  return false;
}

// Waits for the pide; a rolled dough that came out of the furnace before it baked (knocked out by
// a log thrown in after it, or rolled out of the mouth) is put in again, and the fire lit again
// if it went out meanwhile.
class WaitForPideStep : public BotStep {
 public:
  std::string Goal() const override { return "see the pide baked"; }
  std::string Achievement() const override { return "saw the pide baked"; }
  float TimeLimit() const override { return 150.0f; }
  StepResult Update(BotBody& body) override {
    World& w = body.World();
    if (NearestLoose(w, "Pide", Vec3(0))) {
      body.StandStill();
      return StepResult::Done;
    }
    if (!DoughInFurnace(w) && (Holding("RolledDough") || NearestLoose(w, "RolledDough", body.Feet()))) {
      if (!putBack_) putBack_ = PutDoughInFurnace();
      putBack_->Update(body);
      return StepResult::Running;
    }
    putBack_.reset();
    game::FurnaceController* oven = game::FurnaceController::Instance();
    if (DoughInFurnace(w) && oven && !oven->IsBurning()) {
      if (!fire_) fire_ = FeedFurnace();
      fire_->Update(body);
      return StepResult::Running;
    }
    fire_.reset();
    body.StandStill();
    return StepResult::Running;
  }

 private:
  std::unique_ptr<BotStep> putBack_, fire_;
};

}  // namespace

std::unique_ptr<BotStep> WaitForPide() { return std::make_unique<WaitForPideStep>(); }

std::unique_ptr<BotStep> PackPide() {
  // In a box once it is neither in the hand nor lying about (where a catch would have dropped it).
  return UseStationWith("put the pide in a box", "put the pide in a box", "Pide", Box(false),
                        [](World& w) { return !Holding("Pide") && !NearestLoose(w, "Pide", Vec3(0)); });
}

int PideBoxSlots() { return meshes::PideBoxShape::kSlots; }

std::unique_ptr<BotStep> PickUpFullBox() {
  return UseStation("pick up the full box", "picked up the full box", Box(true), [](World&) {
    SceneObject* held = Held();
    game::PideBox* box = held ? held->GetComponent<game::PideBox>() : nullptr;
    return box && box->IsFull();
  });
}

std::unique_ptr<BotStep> DeliverBox() {
  auto step = std::make_unique<CarryAndDropStep>("deliver the box", "delivered the box onto the truck's bed", Box(true),
                                            [](World&) {
                                              SceneObject* held = Held();
                                              return held && held->GetComponent<game::PideBox>();
                                            },
                                            BedSpot, [](World& w) {
                                              game::PickupBedTrigger* bed = w.FindObjectOfType<game::PickupBedTrigger>();
                                              return bed && bed->CurrentBoxCount() >= 1;
                                            });
  // While the truck drives its round: beside its stop, off its road.
  step->waitAt = TruckWaitingSpot;
  return step;
}

namespace {

// Waits for a task of the tutorial to open. With the tutorial off (as after the first win: the
// dig ends it) the panel shows no task at all, and the play goes on without it.
class TaskStep : public BotStep {
 public:
  explicit TaskStep(int task) : task_(std::to_string(task)), id_(task) {}
  std::string Goal() const override { return "see task " + task_ + " open"; }
  std::string Achievement() const override {
    return withoutTutorial_ ? "went on without task " + task_ + " (the tutorial is off)" : "saw task " + task_ + " open";
  }
  StepResult Update(BotBody& body) override {
    body.StandStill();
    const game::TaskManager* tasks = game::TaskManager::Instance();
    if (tasks && tasks->CurrentTaskID() == id_) return StepResult::Done;
    withoutTutorial_ = Prefs::GetInt(game::PrefKeys::kTutorialEnabled, 0) == 0;
    return withoutTutorial_ ? StepResult::Done : StepResult::Running;
  }

 private:
  std::string task_;
  int id_;
  bool withoutTutorial_ = false;
};

}  // namespace

std::unique_ptr<BotStep> WaitForTask(int task) { return std::make_unique<TaskStep>(task); }

}  // namespace content
