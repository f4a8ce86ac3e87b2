/*
 * Answers review requests and launches through one gate, Deliver, which either runs the answer at
 * once or holds it for Answer.
 */
#include "engine/services/TestReviewPlatform.h"

#include <optional>
#include <utility>

namespace engine {

void TestReviewPlatform::Deliver(std::function<void()> answer) {
  if (answerAtOnce)
    answer();
  else
    held_.push_back(std::move(answer));
}

int TestReviewPlatform::Answer() {
  // Answers held while these run go to the fresh list, so they wait for the next call and are not
  // counted.
  auto now = std::exchange(held_, {});
  for (auto& a : now) a();
  return static_cast<int>(now.size());
}

void TestReviewPlatform::RequestReviewFlow(RequestDone done) {
  const int ticket = ++requests;
  // The result is fixed when the request is made; changing requestResult later does not alter a
  // held answer.
  const ReviewErrorCode code = requestResult;
  Deliver([done = std::move(done), code, ticket] {
    if (!done) return;
    if (code == ReviewErrorCode::NoError)
      done(code, ReviewInfo{ticket});
    else
      done(code, std::nullopt);
  });
}

void TestReviewPlatform::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
  launchedTickets.push_back(info.ticket);
  Deliver([done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace engine
