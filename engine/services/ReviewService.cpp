/*
 * Puts the main-thread queue and a lifetime check between the game and the review platform. A
 * handle keeps the platform it was made with, even if another is set later, and answers that are
 * drained after the handle has gone find alive_ expired and do nothing.
 */
#include "engine/services/ReviewService.h"

#include "engine/services/DesktopReviewPlatform.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {
template <>
std::shared_ptr<ReviewPlatform> PlatformSlot<ReviewPlatform>::MakeDefault() {
  return std::make_shared<DesktopReviewPlatform>();
}

ReviewService::ReviewService() : platform_(Shared()) {}

void ReviewService::RequestReviewFlow(ReviewPlatform::RequestDone done) {
  // Weak on purpose: a shared copy inside the callback would keep the token alive and the check
  // would not notice that the handle had gone.
  const std::weak_ptr<int> alive = alive_;
  platform_->RequestReviewFlow(MainThreadQueue::Bind<ReviewErrorCode, std::optional<ReviewInfo>>(
      [alive, done = std::move(done)](ReviewErrorCode code, std::optional<ReviewInfo> info) {
        if (alive.expired() || !done) return;
        if (code == ReviewErrorCode::NoError && !info) code = ReviewErrorCode::InternalError;
        // A ticket that comes along with an error is dropped, so the caller gets one or the other.
        if (code != ReviewErrorCode::NoError) info.reset();
        done(code, info);
      }));
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
  const std::weak_ptr<int> alive = alive_;
  platform_->LaunchReviewFlow(info, MainThreadQueue::Bind<>([alive, done = std::move(done)] {
                                if (!alive.expired() && done) done();
                              }));
}

void ReviewService::SetThanksText(std::string text) { platform_->SetThanksText(std::move(text)); }

}  // namespace engine
