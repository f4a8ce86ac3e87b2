#pragma once
// The desktop's review service: a request gives a ticket at once; launching the flow shows a
// small "Thanks for rating" panel for `thanksSeconds` of real time and completes when it goes.
// `failWith` other than NoError makes every request fail with that code (to try the game's
// failure path).
#include <string>

#include "engine/services/ReviewPlatform.h"

namespace engine {

class DesktopReviewPlatform : public ReviewPlatform {
 public:
  ReviewErrorCode failWith = ReviewErrorCode::NoError;
  float thanksSeconds = 2.0f;
  std::string thanksText = "Thanks for rating";

  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
  void SetThanksText(std::string text) override { thanksText = std::move(text); }

 private:
  int tickets_ = 0;
};

}  // namespace engine
