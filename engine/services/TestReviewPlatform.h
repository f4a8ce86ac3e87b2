#pragma once
// A scriptable review service for tests: requests answer with `requestResult` (a ticket when
// NoError), launches complete at once; either can be held back (`answerAtOnce` false) and let
// go later with Answer(), from any thread.
#include <functional>
#include <vector>

#include "engine/services/ReviewPlatform.h"

namespace engine {

class TestReviewPlatform : public ReviewPlatform {
 public:
  ReviewErrorCode requestResult = ReviewErrorCode::NoError;
  bool answerAtOnce = true;

  int requests = 0;
  std::vector<int> launchedTickets;

  // Gives every held-back answer; how many there were.
  int Answer();

  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;

 private:
  void Deliver(std::function<void()> answer);
  std::vector<std::function<void()>> held_;
};

}  // namespace engine
