/*
 * Checks that RunAll returns only after its jobs have ended, with each run once, and that a job's
 * exception comes out in the caller.
 */
#include "engine/core/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

TEST(Parallel, EveryJobRunsOnceAndIsDoneOnReturn) {
  for (int count : {0, 1, 7}) {
    std::vector<int> runs(static_cast<size_t>(count), 0);
    std::vector<std::function<void()>> jobs;
    // Each job writes only its own element, so the counts need no lock even if jobs run at the
    // same time.
    for (int i = 0; i < count; ++i) jobs.push_back([&runs, i] { ++runs[static_cast<size_t>(i)]; });
    RunAll(std::move(jobs));
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<size_t>(i)], 1) << "job " << i << " of " << count;
  }
}

TEST(Parallel, AThrowingJobReachesTheCallerAfterTheOthersEnded) {
  std::atomic<int> finished{0};
  std::vector<std::function<void()>> jobs;
  jobs.push_back([&] { ++finished; });
  jobs.push_back([] { throw std::runtime_error("the second job failed"); });
  jobs.push_back([&] { ++finished; });
  std::string caught;
  try {
    RunAll(std::move(jobs));
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  EXPECT_EQ(caught, "the second job failed");
  // The job queued after the throwing one must have run too.
  EXPECT_EQ(finished.load(), 2);
}

}  // namespace
}  // namespace engine
