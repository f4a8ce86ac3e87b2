/*
 * Guards one platform advertisement so that it is shown at most once, and turns the platform's
 * callbacks into a closed event and a reward. Show sets the flags and hands over callbacks wrapped
 * by the main-thread queue; when that drains, they reach Finish or Reward, which drop repeats. A
 * reward is not tied to showing_, so one that arrives after the close still counts.
 */
#include "engine/services/FullScreenAd.h"

#include "engine/core/Log.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

FullScreenAd::FullScreenAd(AdFormat format, std::shared_ptr<PlatformAd> ad) : format_(format), ad_(std::move(ad)) {}

bool FullScreenAd::CanShowAd() const { return ad_ && !shown_ && ad_->CanShowAd(); }

bool FullScreenAd::Show(std::function<void()> onReward) {
  if (!CanShowAd()) {
    Log::Warning(Str("ads: the ", AdFormatName(format_), " advertisement cannot be shown (",
                     shown_ ? "it was shown already" : "not ready", ")"));
    return false;
  }
  shown_ = showing_ = true;
  onReward_ = std::move(onReward);
  // The handlers hold the handle weakly: one the game has let go of hears nothing more.
  const std::weak_ptr<FullScreenAd> self = weak_from_this();
  // The handle must be owned by a shared_ptr: otherwise the weak pointer is empty and none of
  // these callbacks does anything.
  AdShowCallbacks callbacks;
  callbacks.closed = MainThreadQueue::Bind<>([self] {
    if (auto ad = self.lock()) ad->Finish(std::nullopt);
  });
  callbacks.failed = MainThreadQueue::Bind<AdError>([self](AdError error) {
    if (auto ad = self.lock()) ad->Finish(std::move(error));
  });
  callbacks.rewarded = MainThreadQueue::Bind<>([self] {
    if (auto ad = self.lock()) ad->Reward();
  });
  ad_->Show(std::move(callbacks));
  return true;
}

void FullScreenAd::Finish(std::optional<AdError> error) {
  if (!showing_) return;  // the platform reported the end twice
  showing_ = false;
  // Stored before the event goes out, so that a closed handler can read ShowError(); it is empty
  // after a normal close.
  showError_ = std::move(error);
  closed_.Invoke();
}

void FullScreenAd::Reward() {
  if (rewarded_ || !onReward_) return;
  rewarded_ = true;
  onReward_();
}

}  // namespace engine
