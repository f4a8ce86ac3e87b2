#include "content/bot/ToolSteps.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "content/bot/BotSteps.h"
#include "content/bot/Refetch.h"
#include "content/bot/StationSteps.h"
#include "content/level/LevelMap.h"
#include "content/level/ToolsBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Terrain.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/PickupSystem.h"
#include "game/kitchen/AssemblyTrigger.h"
#include "game/player/PlayerController.h"
#include "game/tools/BulletModel.h"
#include "game/tools/MetalDedektorController.h"
#include "game/tools/RevolverGun.h"
#include "game/tools/TerrainDigSystem.h"
#include "game/tools/TreasureBox.h"
#include "game/tools/TreasureSpawner.h"

namespace content {
using namespace engine;

namespace {

SceneObject* Treasure() {
  game::TreasureSpawner* spawner = game::TreasureSpawner::Instance();
  return spawner ? spawner->treasureObject.Get() : nullptr;
}
bool Marked() {
  game::TreasureSpawner* spawner = game::TreasureSpawner::Instance();
  return spawner && spawner->markerObject && spawner->markerObject->ActiveSelf();
}

// Walks the treasure places, nearest first, lingering at each while the detector in the hand
// listens; stays where it beeps fastest until the spot is marked.
class FindTreasureStep : public BotStep {
 public:
  std::string Goal() const override { return "find the treasure with the metal detector"; }
  std::string Achievement() const override { return "found the treasure with the metal detector"; }
  float TimeLimit() const override { return 400.0f; }
  StepResult Update(BotBody& body) override {
    if (Marked()) {
      body.StandStill();
      return StepResult::Done;
    }
    if (detector_.Missing(body)) return StepResult::Running;
    if (places_.empty()) {
      for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::Treasure)) places_.push_back(p->at);
      const Vec2 feet(body.Feet().x, body.Feet().z);
      std::sort(places_.begin(), places_.end(),
                [feet](Vec2 a, Vec2 b) { return glm::length(a - feet) > glm::length(b - feet); });  // nearest last
    }
    game::PlayerController* player = game::PlayerController::Instance();
    auto* detector = player ? player->Object().GetComponent<game::MetalDedektorController>() : nullptr;
    const bool close = detector && detector->CloseTime() > 0;
    const Vec2 next = places_.back();
    if (close || body.WalkTo({next.x, body.Feet().y, next.y}, 1.0f)) {
      body.StandStill();
      // Nothing near this one after a few slow beeps: on to the next place.
      if (!close && ++lingered_ > 150 && places_.size() > 1) {
        places_.pop_back();
        lingered_ = 0;
      }
    }
    return StepResult::Running;
  }

 private:
  std::vector<Vec2> places_;
  int lingered_ = 0;
  Refetch detector_ = RefetchByName(game::PickupSystem::kDetectorPrefix);
};

// Lets the detector go in the open in front of the shed, before the shovel is fetched: let go by
// the swap at the shovel, which leans on the shed's back wall, it lay in the narrow way behind the
// bench or beside it and held the player in the shed.
class LeaveDetectorStep : public BotStep {
 public:
  std::string Goal() const override { return "leave the metal detector in front of the shed"; }
  std::string Achievement() const override { return "left the metal detector in front of the shed"; }
  StepResult Update(BotBody& body) override {
    const game::PickupSystem* hand = game::PickupSystem::Instance();
    const SceneObject* held = hand ? hand->GetCarriedObject() : nullptr;
    if (!held || held->Name().rfind(game::PickupSystem::kDetectorPrefix, 0) != 0) {
      body.StandStill();
      return StepResult::Done;
    }
    // The shed opens the way its station faces.
    const auto* station = body.World().FindObjectOfType<game::AssemblyTrigger>(true);
    const Vec3 front = station ? station->GetTransform().Position() + station->GetTransform().Forward() * kInFront : body.Feet();
    if (!body.WalkTo(front, 0.5f)) return StepResult::Running;
    return drop_->Update(body) == StepResult::Done ? StepResult::Done : StepResult::Running;
  }

 private:
  static constexpr float kInFront = 4.5f;  // metres from the bench, 2.9 m clear of the shed's open side
  std::unique_ptr<BotStep> drop_ = DropCarried();
};

// Stands at the marked spot's rim, looks into it and presses use until the digging closes.
class DigStep : public BotStep {
 public:
  std::string Goal() const override { return "dig at the marked spot"; }
  std::string Achievement() const override { return "dug the ground until the chest showed"; }
  float TimeLimit() const override { return 150.0f; }
  StepResult Update(BotBody& body) override {
    game::TerrainDigSystem* digging = game::TerrainDigSystem::Instance();
    SceneObject* treasure = Treasure();
    if (!digging || !treasure) return StepResult::Running;
    if (digging->LayerChanged()) {
      body.StandStill();
      body.Hands().LiftLook();
      return StepResult::Done;
    }
    if (shovel_.Missing(body)) return StepResult::Running;
    const Vec3 spot = treasure->GetTransform().Position();
    // From the side it came, or round the spot when that side cannot be stood on (a tree, a slope).
    if (!side_) side_ = glm::normalize(Vec3(body.Feet().x - spot.x, 0, body.Feet().z - spot.z) + Vec3(1e-3f, 0, 0));
    if (++tries_ > kTriesPerSide) {
      side_ = glm::angleAxis(glm::radians(50.0f), Vec3(0, 1, 0)) * *side_;
      tries_ = 0;
    }
    const Vec3 away = *side_;
    // Beside the chest, on the near side: the pit widens over it, and once its lid shows the
    // crosshair still finds ground.
    const Vec3 aim = spot + away * kBesideChest;
    if (!body.WalkTo(aim + away * kRim, 0.25f)) return StepResult::Running;
    tries_ = 0;
    if (!body.LookAt({aim.x, digging->terrain ? GroundAt(*digging, aim) : aim.y, aim.z}, 2.0f) || cooldown_-- > 0)
      return StepResult::Running;
    SceneObject* use = body.World().Find("UseButton");
    if (use && use->ActiveInHierarchy() && !body.Hands().Tapping()) {
      body.Hands().Tap(*use->GetComponent<UiRect>());
      cooldown_ = 100;  // a swing each press: the shovel is ready again after 1.5 s
    }
    return StepResult::Running;
  }

 private:
  static constexpr float kRim = 0.9f;  // close enough that the view reaches the bottom of the pit
  static constexpr float kBesideChest = 0.7f;
  static constexpr int kTriesPerSide = 300;  // frames
  static float GroundAt(const game::TerrainDigSystem& digging, const Vec3& at);
  int cooldown_ = 0;
  std::optional<Vec3> side_;
  int tries_ = 0;
  Refetch shovel_ = RefetchByName(game::PickupSystem::kShovelPrefix);
};

float DigStep::GroundAt(const game::TerrainDigSystem& digging, const Vec3& at) {
  const Terrain& t = *digging.terrain;
  const Vec3 corner = t.GetTransform().Position();
  return corner.y + t.Data().InterpolatedHeight(at.x - corner.x, at.z - corner.z);
}

// Waits for the win banner.
class WinStep : public BotStep {
 public:
  std::string Goal() const override { return "see the win banner"; }
  std::string Achievement() const override { return "won the game"; }
  float TimeLimit() const override { return 10.0f; }
  StepResult Update(BotBody& body) override {
    body.StandStill();
    SceneObject* banner = body.World().Find("WinBanner");
    const Image* look = banner ? banner->GetComponent<Image>() : nullptr;
    return look && look->colour.w > 0.5f ? StepResult::Done : StepResult::Running;
  }
};

UseObjectStep::Pick Station() {
  return [](World& w, const Vec3&) -> SceneObject* {
    auto* station = w.FindObjectOfType<game::AssemblyTrigger>();
    return station ? &station->Object() : nullptr;
  };
}

}  // namespace

std::string WithArticle(std::string_view kind) {
  if (kind.empty()) return "";
  if (kind.back() == 's') return std::string(kind);  // "Metal Things": one of many
  const bool vowel = std::string_view("AEIOUaeiou").find(kind.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(kind);
}

std::unique_ptr<BotStep> HandInPart(const char* kind, int nth) {
  // Counted by the station: a part the monster's catch knocked out of the hand is not in.
  return UseStationWith("hand in " + WithArticle(kind), "handed in " + WithArticle(kind), kind, Station(),
                        [kind, nth](World& w) {
                          const auto* station = w.FindObjectOfType<game::AssemblyTrigger>(true);
                          if (!station) return false;
                          const auto count = station->itemCounts.find(kind);
                          return count != station->itemCounts.end() && count->second >= nth;
                        });
}

std::unique_ptr<BotStep> BuyBullets() {
  // A box sells only to a player with the revolver in hand, one bullet a time, while a slot is free.
  return UseStationWith(
      "buy bullets for the revolver", "bought bullets for the revolver", game::PickupSystem::kRevolverPrefix,
      [](World& w, const Vec3& from) -> SceneObject* {
        SceneObject* best = nullptr;
        for (game::BulletModel* box : w.FindObjectsOfType<game::BulletModel>())
          if (!best || glm::distance(box->GetTransform().Position(), from) < glm::distance(best->GetTransform().Position(), from))
            best = &box->Object();
        return best;
      },
      [](World&) {
        const game::RevolverGun* gun = game::RevolverGun::Instance();
        const game::MoneyController* wallet = game::MoneyController::Instance();
        return !gun || gun->GetCurrentAmmo() > game::BulletModel::kMostLoadedForSale || !wallet || wallet->actualMoney < kAmmoPrice;
      });
}

std::unique_ptr<BotStep> FindTheTreasure() { return std::make_unique<FindTreasureStep>(); }
std::unique_ptr<BotStep> LeaveTheDetector() { return std::make_unique<LeaveDetectorStep>(); }
std::unique_ptr<BotStep> DigForTheTreasure() { return std::make_unique<DigStep>(); }

std::unique_ptr<BotStep> OpenTheChest() {
  return UseStation("open the chest", "opened the chest",
                    [](World& w, const Vec3&) -> SceneObject* {
                      auto* chest = w.FindObjectOfType<game::TreasureBox>();
                      return chest ? &chest->Object() : nullptr;
                    },
                    [](World& w) { return !w.FindObjectOfType<game::TreasureBox>(); });
}

std::unique_ptr<BotStep> WaitForTheWin() { return std::make_unique<WinStep>(); }

void AddToolsChain(std::vector<std::unique_ptr<BotStep>>& steps) {
  // The revolver from the shed first, loaded full at the market, in case the monster comes; the
  // first part takes its place in the hand.
  steps.push_back(PickUp(game::PickupSystem::kRevolverPrefix));
  steps.push_back(BuyBullets());
  for (const game::AssemblyTrigger::PartKind& part : game::AssemblyTrigger::kParts)
    for (int i = 0; i < part.needed; ++i) {
      steps.push_back(PickUp(part.kind));
      steps.push_back(HandInPart(part.kind, i + 1));
    }
  steps.push_back(WaitForTask(game::TreasureSpawner::kDetectorTask));
  steps.push_back(PickUp(game::PickupSystem::kDetectorPrefix));
  steps.push_back(FindTheTreasure());
  // Taken back to the shed and left in front of it: nothing lies in the way of the dig, nor in the
  // shed's, where the shovel is.
  steps.push_back(LeaveTheDetector());
  steps.push_back(PickUp(game::PickupSystem::kShovelPrefix));
  steps.push_back(DigForTheTreasure());
  steps.push_back(OpenTheChest());
  steps.push_back(PickUp(game::PickupSystem::kGoldenStatuePrefix));
  steps.push_back(WaitForTheWin());
}

}  // namespace content
