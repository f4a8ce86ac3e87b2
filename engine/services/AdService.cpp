/*
 * Forwards the game's advertising calls to the platform in use. The callbacks of Initialise and
 * Load are wrapped by MainThreadQueue::Bind, so their answers come through that queue; the banner
 * and wording calls pass straight through.
 */
#include "engine/services/AdService.h"

#include "engine/services/HouseAdPlatform.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {
template <>
std::shared_ptr<AdPlatform> PlatformSlot<AdPlatform>::MakeDefault() {
  return std::make_shared<HouseAdPlatform>();
}

void AdService::Initialise(std::function<void()> done) {
  Platform().Initialise(MainThreadQueue::Bind<>([done = std::move(done)] {
    if (done) done();
  }));
}

void AdService::Load(AdFormat format, const std::string& unitId, const AdRequest& request, Loaded done) {
  using Answer = std::function<void(std::shared_ptr<PlatformAd>, std::optional<AdError>)>;
  Answer onMain = [format, done = std::move(done)](std::shared_ptr<PlatformAd> ad, std::optional<AdError> error) {
    // Without a callback the platform still loads, but its answer is dropped.
    if (!done) return;
    // An error wins even if a handle came with it. With neither, the caller gets "no
    // advertisement", so a null handle is always explained.
    if (error || !ad) {
      done(nullptr, error ? std::move(error) : AdError{"no advertisement"});
      return;
    }
    done(std::make_shared<FullScreenAd>(format, std::move(ad)), std::nullopt);
  };
  Platform().Load(format, unitId, request,
                  MainThreadQueue::Bind<std::shared_ptr<PlatformAd>, std::optional<AdError>>(std::move(onMain)));
}

std::unique_ptr<PlatformBanner> AdService::CreateBanner(const std::string& unitId, BannerSize size,
                                                        BannerPosition position) {
  return Platform().CreateBanner(unitId, size, position);
}

void AdService::SetHouseTexts(std::vector<std::string> texts) { Platform().SetHouseTexts(std::move(texts)); }
void AdService::SetHouseWording(HouseAdWording wording) { Platform().SetHouseWording(std::move(wording)); }

}  // namespace engine
