#pragma once
// The desktop's banner: a thin strip across the top (or bottom) of the screen with one line of
// the game's own text, shown once loaded and removed by Destroy or with its handle.
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AdPlatform.h"

namespace engine {

class SceneObject;

class HouseAdBanner : public PlatformBanner {
 public:
  // Height of the strip in canvas units (a 1920 × 1080 reference), a standard banner's 50
  // points on a phone.
  static constexpr float kStripHeight = 64.0f;

  // `fills` false: the load finds nothing to show (a warning says so).
  HouseAdBanner(std::string text, BannerPosition position, bool fills);
  ~HouseAdBanner() override;

  void Load(const AdRequest& request) override;
  void Destroy() override;

  // The strip while it is shown, else null.
  SceneObject* Strip() const { return strip_.Get(); }

 private:
  std::string text_;
  BannerPosition position_;
  bool fills_;
  Ref<SceneObject> strip_;
};

}  // namespace engine
