/*
 * Answers in the same call, on the caller's thread, except that a launch with a current world
 * completes only when its thanks panel goes.
 */
#include "engine/services/DesktopReviewPlatform.h"

#include "engine/scene/World.h"
#include "engine/services/ReviewThanksPanel.h"

namespace engine {

void DesktopReviewPlatform::RequestReviewFlow(RequestDone done) {
  if (!done) return;
  if (failWith != ReviewErrorCode::NoError) {
    done(failWith, std::nullopt);
    return;
  }
  // Raised before use, so the first ticket is 1, distinct from a default ReviewInfo's 0.
  done(ReviewErrorCode::NoError, ReviewInfo{++tickets_});
}

void DesktopReviewPlatform::LaunchReviewFlow(const ReviewInfo& /*info*/, std::function<void()> done) {
  if (!World::HasCurrent()) {
    if (done) done();
    return;
  }
  ReviewThanksPanel::Open(World::Current(), thanksSeconds, thanksText, std::move(done));
}

}  // namespace engine
