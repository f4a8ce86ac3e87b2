/*
 * Keeps an item in the bot's hand for steps that need one. Each frame the caller asks whether the
 * item is missing; while it is, the wait or the fetch moves the bot and the caller leaves its own
 * work alone. The station step built on this puts that question before its use of the station, and
 * stops asking once its goal is met.
 */
#include "content/bot/Refetch.h"

#include "engine/scene/SceneObject.h"
#include "game/interaction/PickupSystem.h"

namespace content {
using namespace engine;

bool Refetch::Missing(BotBody& body) {
  if (holding_(body.World())) return false;
  // Counts down just on frames with an empty or wrong hand: after LetGo, 150 such calls pass
  // before the fetch starts.
  if (settling_ > 0) {
    --settling_;
    body.StandStill();
    return true;
  }
  // The fetch's result is ignored, since the next call asks the hand itself.
  fetch_->Update(body);
  return true;
}

Refetch RefetchByName(const std::string& name) {
  // Both lambdas copy the name because they outlive the reference passed in.
  return Refetch(
      name, [name](World& w, const Vec3& from) { return NearestLoose(w, name, from); },
      [name](World&) {
        const game::PickupSystem* hand = game::PickupSystem::Instance();
        const SceneObject* held = hand ? hand->GetCarriedObject() : nullptr;
        return held && held->Name() == name;
      });
}

namespace {

class UseStationWithStep : public BotStep {
 public:
  // `done` is copied into use_ first and moved afterwards; use_ must stay declared before done_.
  UseStationWithStep(std::string goal, std::string said, Refetch item, UseObjectStep::Pick station, UseObjectStep::Check done)
      : use_(std::move(goal), std::move(said), std::move(station), done), done_(std::move(done)), item_(std::move(item)) {}
  std::string Goal() const override { return use_.Goal(); }
  std::string Achievement() const override { return use_.Achievement(); }
  float TimeLimit() const override { return use_.TimeLimit(); }
  StepResult Update(BotBody& body) override {
    // Done is tested first: a station that has taken the item leaves the hand empty, and that must
    // not send the bot to fetch another.
    if (!done_(body.World()) && item_.Missing(body)) return StepResult::Running;
    return use_.Update(body);
  }

 private:
  UseObjectStep use_;
  UseObjectStep::Check done_;
  Refetch item_;
};

}  // namespace

std::unique_ptr<BotStep> UseStationWith(std::string goal, std::string achievement, const std::string& itemName,
                                        UseObjectStep::Pick station, UseObjectStep::Check done) {
  return UseStationWith(std::move(goal), std::move(achievement), RefetchByName(itemName), std::move(station), std::move(done));
}

std::unique_ptr<BotStep> UseStationWith(std::string goal, std::string achievement, Refetch item, UseObjectStep::Pick station,
                                        UseObjectStep::Check done) {
  return std::make_unique<UseStationWithStep>(std::move(goal), std::move(achievement), std::move(item), std::move(station),
                                              std::move(done));
}

}  // namespace content
