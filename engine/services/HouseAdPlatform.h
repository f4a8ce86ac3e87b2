#pragma once
// The desktop's advertising platform: house advertisements made of the engine's interface (see
// HouseAdPanel, HouseAdBanner), each showing the next of the texts the game gives it. It
// initialises and loads at once, answering as an SDK would; the preference named `fillKey`
// makes it fail on purpose, so that every failure path of the game can be tried:
//   0  no fill: every load fails ("No fill") and banners stay empty
//   1  (the default) advertisements load and show
//   2  they load but fail when shown
//   3  they load but expire: never showable
// The value is read at each load; another value is warned about and read as 1.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdPlatform.h"

namespace engine {

class HouseAdPlatform : public AdPlatform {
 public:
  enum class Fill { NoFill = 0, Serve = 1, FailToShow = 2, Expire = 3 };

  std::string fillKey = "AdFill";
  float closeDelay = 2.0f;     // real seconds before a full-screen one can be closed
  float rewardSeconds = 5.0f;  // real seconds a rewarded one counts down before it pays
  bool holdGameClock = true;   // the game stands still behind a full-screen one

  Fill CurrentFill() const;

  void Initialise(std::function<void()> done) override;
  void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
  std::unique_ptr<PlatformBanner> CreateBanner(const std::string& unitId, BannerSize size,
                                               BannerPosition position) override;
  void SetHouseTexts(std::vector<std::string> texts) override;
  // For the advertisements loaded from now on.
  void SetHouseWording(HouseAdWording wording) override;

  // The text the next advertisement shows (they take turns).
  const std::string& PeekText() const;

 private:
  std::string TakeText();

  std::vector<std::string> texts_{"Thanks for playing"};
  size_t next_ = 0;
  HouseAdWording wording_;
};

}  // namespace engine
