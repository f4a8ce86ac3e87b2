/*
 * Plays the part of an advertising SDK, answering within the call: Load reads the fill preference,
 * takes the next text and gives out a HouseAd with the settings of that moment. The HouseAd opens
 * a HouseAdPanel when shown, while CreateBanner gives a HouseAdBanner that builds nothing until
 * its own Load. Both draw on one rotation of texts, which needs texts_ to hold at least one entry.
 */
#include "engine/services/HouseAdPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "engine/services/HouseAdBanner.h"
#include "engine/services/HouseAdPanel.h"

namespace engine {
namespace {

// One loaded house advertisement; it opens its panel when shown.
class HouseAd : public PlatformAd {
 public:
  // The fill is fixed at load, so a later change of the preference does not reach an advertisement
  // already loaded.
  HouseAd(HouseAdPanel::Settings settings, HouseAdPlatform::Fill fill) : settings_(std::move(settings)), fill_(fill) {}

  bool CanShowAd() const override { return !shown_ && fill_ != HouseAdPlatform::Fill::Expire; }

  void Show(AdShowCallbacks callbacks) override {
    // Set before the outcome is known, so a show that fails uses the advertisement up as well.
    shown_ = true;
    if (fill_ == HouseAdPlatform::Fill::FailToShow || !World::HasCurrent()) {
      if (callbacks.failed) callbacks.failed(AdError{"the house advertisement could not be shown"});
      return;
    }
    HouseAdPanel::Open(World::Current(), settings_, std::move(callbacks));
  }

 private:
  HouseAdPanel::Settings settings_;
  HouseAdPlatform::Fill fill_;
  bool shown_ = false;
};

}  // namespace

HouseAdPlatform::Fill HouseAdPlatform::CurrentFill() const {
  const int value = Prefs::GetInt(fillKey, static_cast<int>(Fill::Serve));
  // Checked before the cast, and dependent on the enum running from 0 to 3 without gaps: a stored
  // 7 warns and serves.
  if (value < static_cast<int>(Fill::NoFill) || value > static_cast<int>(Fill::Expire)) {
    Log::Warning(Str("ads: ", fillKey, " = ", value, " is not 0 to 3; house advertisements serve as usual"));
    return Fill::Serve;
  }
  return static_cast<Fill>(value);
}

void HouseAdPlatform::Initialise(std::function<void()> done) {
  if (done) done();
}

void HouseAdPlatform::Load(AdFormat format, const std::string& unitId, const AdRequest& /*request*/,
                           LoadCallback done) {
  if (!done) return;
  if (unitId.empty()) {
    done(nullptr, AdError{"no advertisement unit id"});
    return;
  }
  const Fill fill = CurrentFill();
  // Decided before TakeText, so a load without fill uses up no turn. FailToShow and Expire load
  // normally and take effect in HouseAd.
  if (fill == Fill::NoFill) {
    done(nullptr, AdError{"No fill"});
    return;
  }
  HouseAdPanel::Settings settings{format, TakeText(), closeDelay, rewardSeconds, holdGameClock, wording_};
  done(std::make_shared<HouseAd>(std::move(settings), fill), std::nullopt);
}

std::unique_ptr<PlatformBanner> HouseAdPlatform::CreateBanner(const std::string& /*unitId*/, BannerSize /*size*/,
                                                              BannerPosition position) {
  // Text and fill are settled here and not at the banner's Load, so a banner that stays empty
  // still uses up a turn.
  return std::make_unique<HouseAdBanner>(TakeText(), position, CurrentFill() != Fill::NoFill);
}

void HouseAdPlatform::SetHouseTexts(std::vector<std::string> texts) {
  // An empty list leaves the old texts in place, since PeekText and TakeText take a remainder by
  // the size, which must not be 0.
  if (texts.empty()) return;
  texts_ = std::move(texts);
  next_ = 0;
}

void HouseAdPlatform::SetHouseWording(HouseAdWording wording) { wording_ = std::move(wording); }

const std::string& HouseAdPlatform::PeekText() const { return texts_[next_ % texts_.size()]; }

std::string HouseAdPlatform::TakeText() {
  std::string text = PeekText();
  // Advanced after the copy is taken: with three texts next_ goes 0, 1, 2, 0.
  next_ = (next_ + 1) % texts_.size();
  return text;
}

}  // namespace engine
