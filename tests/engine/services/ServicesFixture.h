#pragma once
// A headless world whose advertising and review platforms are the scriptable doubles (or the
// desktop's, when a test sets them), with an empty main-thread queue before and after.
#include <memory>
#include <thread>

#include "engine/services/AdService.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/ReviewService.h"
#include "engine/services/TestAdPlatform.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

class ServicesTest : public WorldTest {
 protected:
  ServicesTest() {
    MainThreadQueue::Clear();
    AdService::SetPlatform(ads_);
  }
  ~ServicesTest() override {
    MainThreadQueue::Clear();
    AdService::SetPlatform(nullptr);
    ReviewService::SetPlatform(nullptr);
  }

  // Runs `fn` on a thread of its own, as an SDK answers, and waits for it.
  template <typename Fn>
  static void OnOtherThread(Fn fn) {
    std::thread t(fn);
    t.join();
  }

  std::shared_ptr<TestAdPlatform> ads_ = std::make_shared<TestAdPlatform>();
};

}  // namespace engine::testing
