#pragma once
// A handle to the store's review service for the game, on the main thread: the menu makes one
// when the player agrees to rate. Its answers reach the caller through the main-thread queue,
// at the drain point of a later frame; answers still on the way when the handle goes are
// dropped. The platform is the desktop's (a small thanks panel) unless another one is set.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/PlatformSlot.h"
#include "engine/services/ReviewPlatform.h"

namespace engine {

template <>
std::shared_ptr<ReviewPlatform> PlatformSlot<ReviewPlatform>::MakeDefault();

// Platform() and SetPlatform() (null goes back to the desktop's) come with the slot.
class ReviewService : public PlatformSlot<ReviewPlatform> {
 public:
  // Uses the platform in use now.
  ReviewService();
  ReviewService(const ReviewService&) = delete;
  ReviewService& operator=(const ReviewService&) = delete;

  // `done` gets NoError and a ticket, or an error code and none (a platform's NoError without
  // a ticket is reported as an InternalError).
  void RequestReviewFlow(ReviewPlatform::RequestDone done);
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done);
  void SetThanksText(std::string text);

 private:
  std::shared_ptr<ReviewPlatform> platform_;
  // Answers check it: they act only while this handle lives.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
