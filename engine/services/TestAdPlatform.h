#pragma once
// A scriptable advertising platform for tests. It answers nothing by itself unless told to:
// a test completes the initialisation and each load when it likes (with an advertisement or an
// error), and plays the player's part on a shown advertisement (earn the reward, close it, or
// make the show fail). The answers come on the thread that calls these methods, as a real
// SDK's come on its own: call them from a std::thread to see them handed to the main thread.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdPlatform.h"

namespace engine {

class TestAdPlatform : public AdPlatform {
 public:
  class Ad : public PlatformAd {
   public:
    explicit Ad(AdFormat format) : format(format) {}
    bool CanShowAd() const override { return canShow && shows == 0; }
    void Show(AdShowCallbacks callbacks) override;
    // The player's part; false when it is not being shown (or that part was played already).
    bool EarnReward();
    bool Close();
    bool FailShow(std::string message = "show failed");
    bool IsShowing() const { return showing_; }

    const AdFormat format;
    bool canShow = true;
    int shows = 0;

   private:
    AdShowCallbacks callbacks_;
    bool showing_ = false;
  };

  class Banner : public PlatformBanner {
   public:
    void Load(const AdRequest&) override { ++loads; }
    void Destroy() override { destroyed = true; }
    std::string unitId;
    BannerPosition position = BannerPosition::Top;
    int loads = 0;
    bool destroyed = false;
  };

  struct PendingLoad {
    AdFormat format;
    std::string unitId;
    LoadCallback done;
  };

  // --- scripting ---
  // Completes every initialisation asked for so far.
  void CompleteInitialise();
  // Answers the oldest waiting load of the format with a fresh advertisement (null when none
  // waits), or with an error (false when none waits).
  std::shared_ptr<Ad> CompleteLoad(AdFormat format);
  bool FailLoad(AdFormat format, std::string error);
  int WaitingLoads(AdFormat format) const;

  // --- what it was asked ---
  int initialiseCalls = 0;
  std::array<int, kAdFormatCount> loadCalls{};
  std::vector<std::string> unitIds;  // of every load, in order
  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::string> houseTexts;
  // The last advertisement made of a format.
  std::shared_ptr<Ad> Last(AdFormat format) const { return last_[Index(format)]; }
  // Banners created and not destroyed.
  int LiveBanners() const;

  void Initialise(std::function<void()> done) override;
  void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
  std::unique_ptr<PlatformBanner> CreateBanner(const std::string& unitId, BannerSize size,
                                               BannerPosition position) override;
  void SetHouseTexts(std::vector<std::string> texts) override { houseTexts = std::move(texts); }

 private:
  static size_t Index(AdFormat f) { return static_cast<size_t>(f); }
  std::optional<PendingLoad> TakeLoad(AdFormat format);

  std::vector<std::function<void()>> initialisations_;
  std::vector<PendingLoad> loads_;
  std::array<std::shared_ptr<Ad>, kAdFormatCount> last_;
};

}  // namespace engine
