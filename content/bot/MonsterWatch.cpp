#include "content/bot/MonsterWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/level/LevelMap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/InputEvent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UiRect.h"
#include "game/interaction/InteractionController.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/PlayerController.h"

namespace content {
using namespace engine;
using AIState = game::BazuBazuAI::AIState;

namespace {

constexpr int kRunFinger = 204;
constexpr double kReplanSeconds = 0.5;
// Frames the flight may stand held up (a log lying across the way) before it steps aside: with
// the monster as fast as a running player, the walk's usual patience of seconds is a catch.
constexpr int kFleeingPatience = 30;
constexpr float kRefugeReach = 0.35f;
constexpr double kSeenAtRefuge = 0.4;  // seconds still chased there before it counts as found
constexpr float kKeepClearOfMonster = 4.0f;  // metres a path to a refuge keeps from it
constexpr float kHidingBonus = 3.0f;         // metres of path a hiding place of the map is worth
constexpr float kClearOfSearch = 6.0f;       // metres a refuge keeps from a searching monster's way
constexpr float kAroundRadii[] = {7.0f, 13.0f, 20.0f};
constexpr float kWellAway = 15.0f;        // metres from the monster where the bot goes back to work
constexpr double kLyingLowSeconds = 25.0;  // at most, after a chase
constexpr double kLongestSearch = 30.0;    // seconds of a search, at most, before it counts as over
constexpr int kAroundDirections = 16;

game::BazuBazuAI* Monster(World& w) { return w.FindObjectOfType<game::BazuBazuAI>(); }
Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

struct Route {
  float length = 0;
  float closest = 1e9f;  // nearest it comes to the monster
};

Route Measure(const std::vector<Vec3>& path, Vec2 monster) {
  Route r;
  for (size_t i = 1; i < path.size(); ++i) {
    r.length += glm::length(Flat(path[i]) - Flat(path[i - 1]));
    r.closest = std::min(r.closest, SegmentDistance(monster, Flat(path[i - 1]), Flat(path[i])));
  }
  return r;
}

// Whether eyes at `eye` would find nothing of a player's feet at `at` within `range`.
bool OutOfSight(World& w, const Vec3& eye, float range, const Vec3& at) {
  const Vec3 feet = at + Vec3(0, 0.05f, 0);
  const float distance = glm::length(feet - eye);
  if (distance > range) return true;
  const LayerMask solid = PhysicsWorld::DefaultRaycastLayers().Without(Layers::NameToLayer("Player"));
  const auto hit = PhysicsWorld::Of(w).Raycast(eye, feet - eye, distance, solid);
  return hit && hit->distance < distance - 0.3f;
}

// The interact button can sit where the look pad is touched, so while it shows (something
// under the crosshair) the view cannot turn: back away from it first.
bool StepBackFromTargets(BotBody& body) {
  const game::InteractionController* eye = game::InteractionController::Instance();
  if (!eye || !eye->InteractButtonShown()) return false;
  body.Hands().LiftLook();
  body.Hands().Move(Vec2(0, -1));
  return true;
}

}  // namespace

void MonsterWatch::Say(const char* line) {
  char text[96];
  std::snprintf(text, sizeof text, "bot: %s at %.1f s", line, Time::GameTime());
  Log::Info(text);
}

bool MonsterWatch::Busy(BotBody& body) {
  game::BazuBazuAI* monster = Monster(body.World());
  if (!monster) return false;
  switch (mode_) {
    case Mode::Calm:
      if (monster->isPassive || monster->isRagdoll || monster->state != AIState::Chase) return false;
      mode_ = Mode::Fleeing;
      refuge_.reset();
      failed_.clear();
      replanAt_ = 0;
      [[fallthrough]];
    case Mode::Fleeing:
      if (monster->state == AIState::Stunned) {
        ++catches_;
        Say("was caught");
        mode_ = Mode::Caught;
        HoldRun(body, false);
        body.StandStill();
      } else if (gun_.Stunned(*monster)) {
        // Down for a while: back to work, away from it.
        mode_ = Mode::Calm;
        HoldRun(body, false);
        return false;
      } else if (gun_.Fight(body, *monster)) {
        HoldRun(body, false);
      } else if (monster->state == AIState::Patrol || monster->isPassive || SearchOutlasted(*monster)) {
        ++escapes_;
        Say("escaped the monster");
        HoldRun(body, false);
        // Back to work at once only with the monster well away: its round starts where it lost
        // the bot, and walked into the open there the bot is found again within a few metres.
        mode_ = Near(body.Feet(), *monster) ? Mode::LyingLow : Mode::Calm;
        lyingLowSince_ = Time::GameTime();
        return mode_ == Mode::LyingLow;
      } else {
        Flee(body, *monster);
      }
      return true;
    case Mode::LyingLow:
      if (!monster->isPassive && !monster->isRagdoll && monster->state == AIState::Chase) {
        mode_ = Mode::Calm;
        return Busy(body);  // a chase again: fled as any other
      }
      if (monster->isPassive || monster->isRagdoll || !Near(body.Feet(), *monster) ||
          Time::GameTime() - lyingLowSince_ > kLyingLowSeconds) {
        mode_ = Mode::Calm;
        HoldRun(body, false);
        return false;
      }
      LieLow(body, *monster);
      return true;
    case Mode::Caught: {
      const game::PlayerController* player = game::PlayerController::Instance();
      if (monster->state == AIState::Stunned || (player && player->controlsLocked)) return true;
      mode_ = Mode::Calm;
      return false;
    }
  }
  return false;
}

void MonsterWatch::Flee(BotBody& body, const game::BazuBazuAI& monster) {
  if (Time::GameTime() >= replanAt_) {
    replanAt_ = Time::GameTime() + kReplanSeconds;
    if (auto better = PickRefuge(body, monster, mode_ == Mode::LyingLow)) refuge_ = better;
  }
  if (refuge_ && StepBackFromTargets(body)) {
    HoldRun(body, true);
    return;
  }
  if (!refuge_ || !body.WalkTo(*refuge_, kRefugeReach, kFleeingPatience)) {
    HoldRun(body, refuge_.has_value());
    arrivedAt_ = Time::GameTime();
    return;
  }
  // There. Still chased a moment after arriving, it was no refuge: on to another at once.
  HoldRun(body, false);
  body.StandStill();
  if (monster.state == AIState::Chase && Time::GameTime() - arrivedAt_ > kSeenAtRefuge) {
    failed_.push_back(*refuge_);
    refuge_.reset();
    replanAt_ = 0;
  }
}

bool MonsterWatch::SearchOutlasted(const game::BazuBazuAI& monster) {
  // A search walks to where it last saw the bot and looks about there a few seconds; one held up
  // on its way (by the hens of the run) searched on for ever, and the bot hid for ever.
  if (monster.state != AIState::Search) {
    searchingSince_.reset();
    return false;
  }
  if (!searchingSince_) searchingSince_ = Time::GameTime();
  return Time::GameTime() - *searchingSince_ > kLongestSearch;
}

bool MonsterWatch::Near(const Vec3& at, const game::BazuBazuAI& monster) {
  return glm::length(Flat(monster.GetTransform().Position()) - Flat(at)) < kWellAway;
}

void MonsterWatch::LieLow(BotBody& body, const game::BazuBazuAI& monster) {
  // Away out of its sight: its round goes on from where it lost the bot, on Medium and Hard
  // towards the player, and one keeping still beside it was found at a few metres.
  Flee(body, monster);
}

// Where the monster looks from: its eyes now and, once it searches, the eyes it will have
// where it last saw the bot (they sit as high above its feet as they do now).
std::vector<Vec3> MonsterWatch::Views(const game::BazuBazuAI& monster) {
  std::vector<Vec3> views;
  const SceneObject* eyes = monster.sensor ? monster.sensor->EyesTransform() : nullptr;
  if (!eyes) return views;
  const Vec3 eye = eyes->GetTransform().Position();
  views.push_back(eye);
  if (monster.state == AIState::Search)
    views.push_back(monster.lastSeenPos + Vec3(0, eye.y - monster.GetTransform().Position().y, 0));
  return views;
}

MonsterWatch::Refuge MonsterWatch::Judge(BotBody& body, const game::BazuBazuAI& monster, const Vec3& at) const {
  World& w = body.World();
  const Vec2 them = Flat(monster.GetTransform().Position());
  const std::vector<Vec3> path = NavigationWorld::Of(w).CalculatePath(body.Feet(), at);
  Refuge r{at, Measure(path, them).length, false, false};
  if (path.empty() || Measure(path, them).closest < kKeepClearOfMonster) return r;
  // How far ahead of the monster the bot gets there.
  const float lead = glm::length(Flat(at) - them) - r.length;
  r.reachable = lead >= 2.0f;
  r.lead = lead;
  r.hidden = r.reachable;
  const float range = monster.sensor ? monster.sensor->VisionRange() : 0.0f;
  for (const Vec3& eye : Views(monster)) r.hidden = r.hidden && OutOfSight(w, eye, range, at);
  // A search walks to where it last saw the bot and looks about there: cover beside that way is
  // cover it walks into.
  if (monster.state == AIState::Search && SegmentDistance(Flat(at), them, Flat(monster.lastSeenPos)) < kClearOfSearch)
    r.hidden = false;
  return r;
}

std::optional<Vec3> MonsterWatch::PickRefuge(BotBody& body, const game::BazuBazuAI& monster, bool farthest) const {
  // A refuge that still hides the bot is kept: turning back and forth is how one gets caught.
  // Lying low, only one well away from the monster: its round comes this way.
  if (refuge_ && Judge(body, monster, *refuge_).hidden && (!farthest || !Near(*refuge_, monster))) return refuge_;
  NavigationWorld& nav = NavigationWorld::Of(body.World());
  const Vec3 feet = body.Feet();
  std::vector<std::pair<Vec3, float>> candidates;  // where, and what it is worth in metres
  for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::Hiding))
    if (auto at = nav.SamplePosition(Vec3(p->at.x, feet.y, p->at.y), 3.0f)) candidates.push_back({*at, kHidingBonus});
  for (float radius : kAroundRadii)
    for (int i = 0; i < kAroundDirections; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kAroundDirections;
      if (auto at = nav.SamplePosition(feet + Vec3(std::sin(a), 0, std::cos(a)) * radius, 2.0f))
        candidates.push_back({*at, 0.0f});
    }
  std::optional<Vec3> hidden, away;
  float bestHidden = 1e9f, bestAway = -1e9f;
  for (const auto& [at, bonus] : candidates) {
    if (std::any_of(failed_.begin(), failed_.end(), [&spot = at](const Vec3& f) { return glm::distance(f, spot) < 3.0f; })) continue;
    const Refuge r = Judge(body, monster, at);
    // Fleeing, the nearest cover; lying low, the cover farthest from the monster.
    const float cost = farthest ? -glm::length(Flat(at) - Flat(monster.GetTransform().Position())) : r.length - bonus;
    if (r.hidden && cost < bestHidden) {
      bestHidden = cost;
      hidden = at;
    }
    if (r.reachable && r.lead > bestAway) {
      bestAway = r.lead;
      away = at;
    }
  }
  return hidden ? hidden : away ? away : refuge_;
}

void MonsterWatch::HoldRun(BotBody& body, bool hold) {
  if (hold == runFinger_.has_value()) return;
  InputEvent e;
  e.finger = kRunFinger;
  if (hold) {
    SceneObject* button = body.World().Find("RunButton");
    const UiRect* rect = button ? button->GetComponent<UiRect>() : nullptr;
    if (!rect) return;
    runFinger_ = rect->ScreenRect().Centre();
    e.type = InputEventType::FingerDown;
  } else {
    e.type = InputEventType::FingerUp;
  }
  e.position = *runFinger_;
  InputQueue::Push(e);
  if (!hold) runFinger_.reset();
}

StepResult WatchfulStep::Update(BotBody& body) {
  if (watch_->Busy(body)) {
    busyFor_ += Time::DeltaTime();
    return StepResult::Running;
  }
  return inner_->Update(body);
}

namespace {

class OutlastStep : public BotStep {
 public:
  explicit OutlastStep(std::shared_ptr<MonsterWatch> watch) : watch_(std::move(watch)) {}
  std::string Goal() const override { return "outlast a chase of the monster"; }
  std::string Achievement() const override { return "outlasted the monster"; }
  float TimeLimit() const override { return 300.0f; }
  StepResult Update(BotBody& body) override {
    if (!escapesBefore_) escapesBefore_ = watch_->Escapes();
    if (watch_->Escapes() > *escapesBefore_) return StepResult::Done;
    if (StepBackFromTargets(body)) return StepResult::Running;
    const Vec2 yard = LevelMap::At("Yard");
    body.WalkTo(Vec3(yard.x, body.Feet().y, yard.y), 1.0f);
    return StepResult::Running;
  }

 private:
  std::shared_ptr<MonsterWatch> watch_;
  std::optional<int> escapesBefore_;
};

}  // namespace

std::unique_ptr<BotStep> OutlastTheMonster(std::shared_ptr<MonsterWatch> watch) {
  return std::make_unique<OutlastStep>(std::move(watch));
}

std::vector<std::unique_ptr<BotStep>> KeepingWatch(std::vector<std::unique_ptr<BotStep>> steps,
                                                   std::shared_ptr<MonsterWatch> watch) {
  for (size_t i = 1; i < steps.size(); ++i) steps[i] = std::make_unique<WatchfulStep>(std::move(steps[i]), watch);
  return steps;
}

}  // namespace content
