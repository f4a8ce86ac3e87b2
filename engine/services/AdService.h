#pragma once
// The advertising SDK for the game, on the main thread. Every answer of the platform in use
// (initialised, loaded) reaches the caller through the main-thread queue, at the drain point
// of a later frame, never on the platform's own thread and never inside the call itself.
// The platform is the desktop's house advertisements unless another one is set (a test double,
// a phone build's SDK).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdPlatform.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/PlatformSlot.h"

namespace engine {

template <>
std::shared_ptr<AdPlatform> PlatformSlot<AdPlatform>::MakeDefault();

// Platform() and SetPlatform() (null goes back to the house advertisements) come with the slot.
class AdService : public PlatformSlot<AdPlatform> {
 public:
  using Loaded = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

  static void Initialise(std::function<void()> done);
  // `done` gets a handle and no error, or an error; a platform that answers with neither is
  // reported as an error.
  static void Load(AdFormat format, const std::string& unitId, const AdRequest& request, Loaded done);
  static std::unique_ptr<PlatformBanner> CreateBanner(const std::string& unitId, BannerSize size,
                                                      BannerPosition position);
  static void SetHouseTexts(std::vector<std::string> texts);
  static void SetHouseWording(HouseAdWording wording);
};

}  // namespace engine
