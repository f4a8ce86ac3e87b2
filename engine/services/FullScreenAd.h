#pragma once
// The game's handle of one loaded full-screen advertisement. It lives on the main thread:
// whatever the platform reports about a show (closed, rewarded, failed) arrives through the
// main-thread queue, so the handlers below run on the main thread at the frame's drain point.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/services/AdPlatform.h"

namespace engine {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdFormat format, std::shared_ptr<PlatformAd> ad);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat Format() const { return format_; }
  // The platform says it can be shown, and it has not been shown yet.
  bool CanShowAd() const;
  // Shows it once. `onReward` (the rewarded format) runs when the reward is earned, at most
  // once. Showing again, or a handle that cannot be shown, is refused with a warning.
  bool Show(std::function<void()> onReward = {});

  // The closed event: once per show, when the player closes it or when it could not be shown
  // after all (then ShowError() says why).
  int SubscribeClosed(std::function<void()> handler) { return closed_.Add(std::move(handler)); }
  void UnsubscribeClosed(int id) { closed_.Remove(id); }

  bool IsShowing() const { return showing_; }
  bool WasShown() const { return shown_; }
  const std::optional<AdError>& ShowError() const { return showError_; }

 private:
  void Finish(std::optional<AdError> error);
  void Reward();

  AdFormat format_;
  std::shared_ptr<PlatformAd> ad_;
  Event<> closed_;
  std::function<void()> onReward_;
  std::optional<AdError> showError_;
  bool shown_ = false;
  bool showing_ = false;
  bool rewarded_ = false;
};

}  // namespace engine
