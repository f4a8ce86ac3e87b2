// What the crosshair and the hand cost: a frame of a level-like yard of 300 pickable, outlined
// items with the view turning across them (the offer changes every few frames), against the
// same frame without the targeting; and one pick-up with its throw.
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItems = 300;

// Run before the World is built: the layers are then defined by the time the hand and the items
// exist, and the fixed seed gives repeated runs the same random numbers.
void Quiet() {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Prefs::UseMemoryOnly();
  engine::Time::Reset();
  engine::Time::SetTimeScale(1.0f);
  engine::Random::Seed(1);
  engine::Layers::Define(game::PickupSystem::kCarriedLayer);
  engine::Layers::Define("RaycastNull");
}

// Plain pointers to objects that belong to the World, valid only while that World lives; both
// benchmarks declare the World first, so it outlives the Yard.
struct Yard {
  engine::SceneObject* view = nullptr;
  game::PickupSystem* hand = nullptr;
  std::vector<engine::SceneObject*> items;
};

// Items on rings 1.5 to 2.8 m round the player's eyes, every tenth one for sale.
Yard BuildYard(engine::World& world, bool targeting) {
  Yard yard;
  // Held until the function returns, so the whole yard is built inside one batch.
  engine::WorldBatch batch(world);
  for (int i = 0; i < kItems; ++i) {
    engine::SceneObject& item = world.CreateObject(i % 2 ? "Flour" : "Egg");
    // 2.4 radians is about 137.5 degrees, close to the golden angle, so successive items land far
    // apart and the directions fill evenly instead of lining up in spokes. The radius cycles
    // through 1.5, 1.8, 2.1, 2.4 and 2.7 m.
    const float angle = static_cast<float>(i) * 2.4f;
    const float radius = 1.5f + static_cast<float>(i % 5) * 0.3f;
    // The same 1.6 m as the camera below, so a level view that only turns sweeps straight across
    // the items.
    item.GetTransform().SetPosition({radius * std::sin(angle), 1.6f, radius * std::cos(angle)});
    item.SetTag(game::InteractionController::kPickableTag);
    item.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.3f));
    item.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Make({1, 1, 1, 1}));
    item.AddComponent<engine::OutlineHighlight>().SetEnabled(false);
    // Multiples of ten are also multiples of five, so the 30 items for sale all sit on the
    // innermost ring, at 1.5 m.
    if (i % 10 == 0) item.AddComponent<game::BuyableItem>().price = 40;
    yard.items.push_back(&item);
  }
  yard.view = &world.CreateObject("PlayerCamera");
  yard.view->GetTransform().SetPosition({0, 1.6f, 0});
  // A child of the camera, so the held item's place turns with the view.
  engine::SceneObject& hold = world.CreateObject("HoldPoint", &yard.view->GetTransform());
  hold.GetTransform().SetLocalPosition({0.3f, -0.3f, 0.5f});
  yard.hand = &world.CreateObject("Hand").AddComponent<game::PickupSystem>();
  yard.hand->holdPoint = &hold;
  yard.hand->dropButton = &world.CreateObject("DropButton");
  // The wallet is made with or without targeting, which keeps the two variants alike except for
  // the block below.
  world.CreateObject("Wallet").AddComponent<game::MoneyController>();
  // The difference between the two variants is this whole block: the controller, and also the
  // button, buy panel, price label and crosshair it is wired to.
  if (targeting) {
    auto& aim = yard.view->AddComponent<game::InteractionController>();
    aim.interactButton = &world.CreateObject("InteractButton");
    engine::SceneObject& panel = world.CreateObject("BuyPanel");
    panel.AddComponent<engine::UiRect>();
    aim.buyPanel = &panel.AddComponent<engine::PanelGroup>();
    aim.priceText = &world.CreateObject("Price", &panel.GetTransform()).AddComponent<engine::Label>();
    aim.crosshairImage = &world.CreateObject("Crosshair").AddComponent<engine::UiRect>();
  }
  return yard;
}

void BM_TargetingFrame(benchmark::State& state) {
  Quiet();
  const bool targeting = state.range(0) != 0;
  engine::World world;
  Yard yard = BuildYard(world, targeting);
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  float yaw = 0;
  long long allocations = 0;
  for (auto _ : state) {
    // At 3 degrees a frame a full turn takes 120 frames, then 357 + 3 wraps to 0 and the same
    // views repeat, so long and short runs measure the same mix.
    yaw = std::fmod(yaw + 3.0f, 360.0f);  // a slow turn: 180 degrees a second
    yard.view->GetTransform().SetEulerAngles({0, yaw, 0});
    // The turn of the camera above is timed but left out of the allocation count, which covers the
    // world's frame alone.
    allocations += AllocationsOf([&] { world.Frame(kFrame); });
  }
  ReportAllocationsPerFrame(state, allocations);
  state.SetLabel(targeting ? "with the crosshair ray" : "without it");
}
BENCHMARK(BM_TargetingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PickUpAndThrow(benchmark::State& state) {
  Quiet();
  engine::World world;
  Yard yard = BuildYard(world, false);
  // Item 0, at angle 0: it starts 1.5 m straight ahead of the camera and is one of those for sale.
  // It alone gets a RigidBody.
  engine::SceneObject& jar = *yard.items.front();
  jar.AddComponent<engine::RigidBody>();
  world.Frame(kFrame);
  for (auto _ : state) {
    yard.hand->Pickup(jar);
    yard.hand->Drop();
    // Puts the jar back 2 m ahead, so that every pick-up after the first starts from the same
    // spot. No frame runs in this loop, so physics steps are not part of the figure, though this
    // reset is.
    jar.GetTransform().SetPosition({0, 1.6f, 2});
  }
}
BENCHMARK(BM_PickUpAndThrow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
