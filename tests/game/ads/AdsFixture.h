#pragma once
// The menu (scene 0, "Menu", which holds an AdManager) and an empty level (scene 1) in a
// headless world, with the scriptable advertising platform.
#include <memory>
#include <thread>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AdService.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/TestAdPlatform.h"
#include "game/ads/AdManager.h"
#include "tests/support/WorldTest.h"

namespace game::testing {

using engine::AdFormat;

class AdsTest : public engine::testing::WorldTest {
 protected:
  AdsTest() {
    engine::MainThreadQueue::Clear();
    engine::AdService::SetPlatform(sdk_);
    engine::Scenes::Clear();
    engine::Scenes::Register(0, "Menu",
                             [](engine::World& w) { w.CreateObject("AdManager").AddComponent<AdManager>(); });
    engine::Scenes::Register(1, "Level", [](engine::World&) {});
  }
  ~AdsTest() override {
    engine::MainThreadQueue::Clear();
    engine::AdService::SetPlatform(nullptr);
    engine::Scenes::Clear();
  }

  // Opens the menu and lets the SDK finish initialising; the loads then wait.
  AdManager& Launch() {
    W().LoadSceneNow(0);
    sdk_->CompleteInitialise();
    Step();
    return *AdManager::Instance();
  }
  // Answers the waiting load of each format: the advertisement, or a failure for those in `fail`.
  std::shared_ptr<engine::TestAdPlatform::Ad> Fill(AdFormat format) {
    auto ad = sdk_->CompleteLoad(format);
    Step();
    return ad;
  }
  // Launched, with an interstitial and a rewarded advertisement ready; the app-open load waits.
  AdManager& Ready() {
    AdManager& ads = Launch();
    Fill(AdFormat::Interstitial);
    Fill(AdFormat::Rewarded);
    return ads;
  }
  engine::TestAdPlatform::Ad& Side(AdFormat format) { return *sdk_->Last(format); }
  void LoadScene(int number) {
    W().LoadScene(number);
    Step();
  }

  std::shared_ptr<engine::TestAdPlatform> sdk_ = std::make_shared<engine::TestAdPlatform>();
};

}  // namespace game::testing
