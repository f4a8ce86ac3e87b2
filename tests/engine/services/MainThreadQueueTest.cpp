/*
 * Drives the main-thread queue one frame at a time. Each test hands over work with Post or a
 * callback made by Bind, sometimes from a second thread, and then calls Step to run a frame.
 * Nothing may have happened before the Step and the effect must show after it, which is how the
 * tests tell queued work from a direct call.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/services/MainThreadQueue.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine {
namespace {

using testing::ServicesTest;

// Notes, in each frame's OnUpdate, how many answers had arrived by then.
class Watcher : public Component {
 public:
  const int* arrived = nullptr;
  std::vector<int> seen;

 protected:
  void OnUpdate() override { seen.push_back(*arrived); }
};

using MainThreadQueueTest = ServicesTest;

TEST_F(MainThreadQueueTest, AnActionPostedOnAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  MainThreadQueue::Of(W());
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id ranOn;
  int runs = 0;
  // OnOtherThread joins its thread before it returns, so runs and ranOn can be read here without a
  // lock.
  OnOtherThread([&] {
    MainThreadQueue::Post([&] {
      ranOn = std::this_thread::get_id();
      ++runs;
    });
  });
  EXPECT_EQ(runs, 0) << "posting never runs the action";
  EXPECT_EQ(MainThreadQueue::Pending(), 1u);
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, main);
  Step();
  EXPECT_EQ(runs, 1) << "once";
}

TEST_F(MainThreadQueueTest, ABoundCallbackCarriesItsArgumentsAndKnowsTheMainThread) {
  std::vector<int> got;
  bool onMain = false;
  auto done = MainThreadQueue::Bind<int, int>([&](int a, int b) {
    got = {a, b};
    onMain = MainThreadQueue::OnMainThread();
  });
  bool workerIsMain = true;
  OnOtherThread([&] {
    workerIsMain = MainThreadQueue::OnMainThread();
    // Only calls the wrapper; the worker has ended by the time Step runs the body, so 3 and 4 have
    // to travel inside the queued action.
    done(3, 4);
  });
  EXPECT_FALSE(workerIsMain);
  EXPECT_TRUE(got.empty());
  Step();
  EXPECT_EQ(got, (std::vector<int>{3, 4}));
  EXPECT_TRUE(onMain);
}

TEST_F(MainThreadQueueTest, AnswersArriveBeforeTheFramesUpdatesAndLaterPostsWaitForTheNextFrame) {
  int arrived = 0;
  Watcher& watcher = Make("Watcher").AddComponent<Watcher>();
  watcher.arrived = &arrived;
  auto answer = MainThreadQueue::Bind<>([&] {
    ++arrived;
    // Posted while the queue drains: not in this drain.
    MainThreadQueue::Post([&] { arrived += 10; });
  });
  // Called on the main thread, yet it still waits for the drain like an answer from a worker.
  answer();
  Step();
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0], 1) << "the update of the same frame sees the answer, not what it posted";
  Step();
  // 1 from the answer plus 10 from the action it posted, which ran in the second frame's drain.
  EXPECT_EQ(watcher.seen[1], 11);
}

TEST_F(MainThreadQueueTest, ClearDropsWhatWasNotRunYet) {
  MainThreadQueue::Of(W());
  int runs = 0;
  MainThreadQueue::Post([&] { ++runs; });
  MainThreadQueue::Clear();
  Step();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace engine
