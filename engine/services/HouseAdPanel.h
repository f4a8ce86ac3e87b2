#pragma once
// A house advertisement on the desktop: a full-screen panel over the game with one of the game's
// own texts. Its close button appears after `closeDelay` seconds of real time; a rewarded one
// also counts down `rewardSeconds` and then grants the reward (closing it before that forfeits
// it). Real time, so it runs while the game is paused. Like a phone's advertisement, which
// stops the game behind it, it holds the game clock while it is up (`holdGameClock`) and gives
// back the time scale it found, unless something else changed it meanwhile. The panel reports
// to the callbacks of the show: closed once (also when it goes some other way, such as the
// world ending), the reward at most once.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/AdPlatform.h"

namespace engine {

class Label;
class World;

class HouseAdPanel : public Component {
 public:
  struct Settings {
    AdFormat format = AdFormat::Interstitial;
    std::string text;
    float closeDelay = 2.0f;
    float rewardSeconds = 5.0f;
    bool holdGameClock = true;
    HouseAdWording wording;
  };

  // Builds the panel on a layer of its own in `world` and starts it.
  static HouseAdPanel& Open(World& world, const Settings& settings, AdShowCallbacks callbacks);

  const Settings& GetSettings() const { return settings_; }
  float Elapsed() const { return elapsed_; }
  bool CloseShown() const { return closeShown_; }
  bool RewardGranted() const { return rewardGranted_; }
  const std::string& StatusText() const;
  // What the close button does; refused until the button shows.
  bool Close();

  void Report(ReportFields& fields) const override;

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void UpdateStatus();
  void ReportClosed();
  void ReleaseGameClock();

  Settings settings_;
  AdShowCallbacks callbacks_;
  float elapsed_ = 0;
  bool closeShown_ = false;
  bool rewardGranted_ = false;
  bool closed_ = false;
  bool holdingClock_ = false;
  float heldTimeScale_ = 1;
  Ref<SceneObject> closeButton_;
  Ref<Label> status_;
};

}  // namespace engine
