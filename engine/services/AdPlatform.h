#pragma once
// The advertising SDK as the engine sees it: initialise, load one full-screen advertisement of a
// format for a unit id, ask whether it can still be shown, show it (a rewarded one reports the
// reward), hear it close; and a banner view that loads and is destroyed. A phone build wraps
// the real SDK in this; the desktop has its own house advertisements (HouseAdPlatform) and
// tests a scriptable double (TestAdPlatform).
//
// An implementation may call every callback below on any thread, once each. The game never
// talks to it directly but through AdService, which hands every answer to the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdFormat { AppOpen, Interstitial, Rewarded };
inline constexpr int kAdFormatCount = 3;

inline std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "App Open";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
  }
  return "?";
}

// A fresh request for each load (the SDK's targeting options would go here).
struct AdRequest {};

struct AdError {
  std::string message;
};

enum class BannerSize { Standard };  // 320 × 50 points
enum class BannerPosition { Top, Bottom };

// What one show of a full-screen advertisement reports. Any thread, each at most once.
struct AdShowCallbacks {
  std::function<void()> closed;         // the player closed it
  std::function<void()> rewarded;       // the rewarded format: the reward was earned
  std::function<void(AdError)> failed;  // it could not be shown; no close follows
};

// One loaded full-screen advertisement.
class PlatformAd {
 public:
  virtual ~PlatformAd() = default;
  // True while it can still be shown (an advertisement shows once, and may expire).
  virtual bool CanShowAd() const = 0;
  virtual void Show(AdShowCallbacks callbacks) = 0;
};

class PlatformBanner {
 public:
  virtual ~PlatformBanner() = default;
  // Starts loading; the banner shows itself once loaded.
  virtual void Load(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
};

// The words of the advertisements the platform makes itself, in the game's language. "{0}" in
// `rewardIn` stands for the whole seconds left.
struct HouseAdWording {
  std::string close = "Close";
  std::string rewardIn = "Reward in {0} s";
  std::string rewardEarned = "Reward earned";
};

class AdPlatform {
 public:
  // A handle and no error, or an error (and maybe no handle).
  using LoadCallback = std::function<void(std::shared_ptr<PlatformAd>, std::optional<AdError>)>;

  virtual ~AdPlatform() = default;
  virtual void Initialise(std::function<void()> done) = 0;
  virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
  virtual std::unique_ptr<PlatformBanner> CreateBanner(const std::string& unitId, BannerSize size,
                                                       BannerPosition position) = 0;
  // Texts for advertisements the platform makes itself (the desktop's house advertisements);
  // an SDK serving real advertisements ignores them.
  virtual void SetHouseTexts(std::vector<std::string> /*texts*/) {}
  virtual void SetHouseWording(HouseAdWording /*wording*/) {}
};

}  // namespace engine
